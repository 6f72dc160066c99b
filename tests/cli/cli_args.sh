#!/usr/bin/env bash
# kindra-cli's arguments, exit statuses and messages.
# Usage: cli_args.sh KINDRA_CLI GOLDEN_RUN_DIR
set -u
cli=$1 golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

# expect NAME STATUS STDERR_PATTERN -- ARGS...   (STDERR_PATTERN '' means stderr must be empty)
expect() {
  local name=$1 status=$2 pattern=$3
  shift 4
  "$cli" "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$?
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

expect "no command"              2 "missing command" --
expect "unknown command"         2 "unknown command 'jump'" -- jump x.kdf
expect "run without file"        2 "run needs a FILE" -- run
expect "run with two files"      2 "second" -- run a.kdf b.kdf
expect "unknown option"          2 "unknown option '--fast'" -- run --fast "$golden/countdown.kdf"
expect "bad log category"        2 "bad log categories 'heads'" -- run --log heads "$golden/countdown.kdf"
expect "empty log category"      2 "bad log categories" -- run --log headers,,var "$golden/countdown.kdf"
expect "log without value"       2 "needs a value" -- run --log
expect "negative step count"     2 "bad step count '-3'" -- run --max-steps -3 "$golden/countdown.kdf"
expect "step count with letters" 2 "bad step count '10x'" -- run --max-steps 10x "$golden/countdown.kdf"
expect "step count too large"    2 "bad step count" -- run --max-steps 99999999999999999999999 "$golden/countdown.kdf"
expect "missing file"            2 "File not found\.$" -- run "$work/none.kdf"
expect "folder as file"          2 "File access denied\.$" -- run "$work"
expect "help"                    0 "" -- --help
expect "help after command"      0 "" -- run --help
expect "ends normally"           0 "" -- run "$golden/countdown.kdf"
expect "division by zero stops"  1 "" -- run "$golden/division_by_zero.kdf"
expect "zero steps stop at once" 1 "" -- run --max-steps 0 "$golden/countdown.kdf"
expect "enough steps end"        0 "" -- run --max-steps 8 "$golden/countdown.kdf"

# The step limit counts calls of the body line work: the countdown needs exactly 8.
"$cli" run --max-steps 7 "$golden/countdown.kdf" > "$work/out"
if [ "$(tail -n 2 "$work/out" | head -n 1)" = "#X05 - process stopped -> 6" ]; then
  passed=$((passed + 1)); else echo "FAIL step limit: $(tail -n 2 "$work/out")"; failures=$((failures + 1)); fi

# Standard input, and bytes passing through unchanged.
printf 'var\na:\xe9\xff:dint\nbegin\na:=1\nend.\n' | "$cli" run - > "$work/out"
if grep -q -a $'vr\\[a\\] tp\\[dint\\] vl\\[0\\] -> 1' "$work/out" && [ "$(head -c 20 "$work/out")" = "START OF LOG -> -1"$'\n'"V" ]; then
  passed=$((passed + 1)); else echo "FAIL standard input"; failures=$((failures + 1)); fi
printf 'var\na:t\xe9\xff\nbegin\nend.\n' | "$cli" run --log var - | sed -n 2p > "$work/out"
printf 'vr[a] tp[t\xe9\xff] vl[0] -> 1\n' > "$work/expected"
if cmp -s "$work/out" "$work/expected"; then
  passed=$((passed + 1)); else echo "FAIL bytes unchanged"; failures=$((failures + 1)); fi

# A failed write ends even an endless run, with the error box's message.
printf 'var\na:dint\nbegin\nrepeat\na:=a+1\nuntil\na<0\nend.\n' > "$work/endless.kdf"
timeout 60 "$cli" run "$work/endless.kdf" > /dev/full 2> "$work/err"
status=$?
if [ $status = 2 ] && grep -q "Disk full\.$" "$work/err"; then
  passed=$((passed + 1)); else echo "FAIL full disk: status $status, $(cat "$work/err")"; failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ $failures = 0 ]
