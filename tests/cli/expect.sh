# The verdicts of the command-line tests, sourced by them. The caller sets $cli (the
# program), $work (a scratch folder) and the counters $passed and $failures.

# expect NAME STATUS STDERR_PATTERN -- ARGS...   (STDERR_PATTERN '' means stderr must be empty)
expect() {
  local name=$1 status=$2 pattern=$3
  shift 4
  "$cli" "$@" > "$work/out" 2> "$work/err" < /dev/null
  judge "$name" "$status" $? "$pattern"
}

# expect_shell NAME STATUS STDERR_PATTERN SCRIPT: for the redirections expect cannot
# make. SCRIPT runs in bash with $cli set; its exit status is the case's.
expect_shell() {
  local name=$1 status=$2 pattern=$3 script=$4
  cli=$cli timeout 60 bash -c "$script" > "$work/out" 2> "$work/err" < /dev/null
  judge "$name" "$status" $? "$pattern"
}

# judge NAME EXPECTED_STATUS STATUS STDERR_PATTERN
judge() {
  local name=$1 status=$2 got=$3 pattern=$4
  local ok=1
  if [ "$got" != "$status" ]; then
    echo "FAIL $name: exit status $got, expected $status"; ok=0
  fi
  if [ -z "$pattern" ]; then
    if [ -s "$work/err" ]; then echo "FAIL $name: unexpected message: $(cat "$work/err")"; ok=0; fi
  elif ! grep -q -- "$pattern" "$work/err"; then
    echo "FAIL $name: message '$(cat "$work/err")' does not match '$pattern'"; ok=0
  fi
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); fi
}
