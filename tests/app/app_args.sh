#!/usr/bin/env bash
# kindra's command line: what it says without a display, its options, and the help
# check that an installed copy is complete.
# Usage: app_args.sh KINDRA VERSION COMMANDS_HELP ERRORS_HELP
set -u
kindra=$1 version=$2 commands_help=$3 errors_help=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The help texts are looked for in the working directory first: start from an empty one.
mkdir "$work/cwd" && cd "$work/cwd" || exit 1
failures=0 passed=0

# expect NAME STATUS STDOUT_PATTERN STDERR_PATTERN -- COMMAND...  ('' : must be empty)
expect() {
  local name=$1 status=$2 out_pattern=$3 err_pattern=$4
  shift 5
  timeout 60 "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$? ok=1
  if [ "$got" != "$status" ]; then echo "FAIL $name: exit status $got, expected $status"; ok=0; fi
  for stream in out err; do
    local pattern=$out_pattern
    [ $stream = err ] && pattern=$err_pattern
    if [ -z "$pattern" ]; then
      # Qt's own notices about the session (XDG_RUNTIME_DIR) are not ours.
      if grep -v -q "^QStandardPaths:" "$work/$stream"; then
        echo "FAIL $name: unexpected std$stream: $(cat "$work/$stream")"; ok=0; fi
    elif ! grep -q -- "$pattern" "$work/$stream"; then
      echo "FAIL $name: std$stream '$(cat "$work/$stream")' does not match '$pattern'"; ok=0
    fi
  done
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); fi
}

# Lines as the workbench reads them: a last line without a break counts.
lines() { awk 'END { print NR }' "$1"; }

headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
offscreen=(env QT_QPA_PLATFORM=offscreen)

# one_line NAME: the last command's standard error is one line, the sentence alone.
one_line() {
  if [ "$(wc -l < "$work/err")" = 1 ]; then passed=$((passed + 1)); else
    echo "FAIL $1: more than one line on stderr: $(cat "$work/err")"; failures=$((failures + 1)); fi
}

# Without a display, and with a display named that does not answer (nothing listens on
# :99; "nowhere" cannot even be parsed): the same one sentence naming the way without a
# window, and no Qt abort.
sentence="^kindra: there is no graphical display .*kindra-cli --help'\.$"
for display in "" :99 nowhere; do
  session=("${headless[@]}")
  [ -n "$display" ] && session+=(DISPLAY="$display")
  expect "no display '$display'"           1 "" "$sentence" -- "${session[@]}" "$kindra"
  one_line "no display '$display'"
  expect "no display '$display' with FILE" 1 "" "$sentence" -- "${session[@]}" "$kindra" prog.kdf
  one_line "no display '$display' with FILE"
done
expect "version after --"      1 "" "no graphical display" -- "${headless[@]}" "$kindra" -- --version
# Help and version need no display.
expect "version"               0 "^kindra $version$" "" -- "${headless[@]}" "$kindra" --version
expect "help"                  0 "^Usage: kindra \[FILE\]$" "" -- "${headless[@]}" "$kindra" --help
expect "help to a full disk"   1 "" "^kindra: No space left on device$" -- bash -c '"$0" --help > /dev/full' "$kindra"
expect "unknown option"        2 "" "unknown option '--bogus'" -- "${offscreen[@]}" "$kindra" --bogus
expect "two files"             2 "" "takes one FILE, got a second: 'b.kdf'" -- "${offscreen[@]}" "$kindra" a.kdf b.kdf

# The help check finds the build tree's copies (beside the program, as an installed
# copy has them), needs no display, and takes Qt's own options.
expect "help check" 0 "^command.li: $(lines "$commands_help") lines$" "" -- "${headless[@]}" "$kindra" --check-help
grep -q "^error.li: $(lines "$errors_help") lines$" "$work/out" && passed=$((passed + 1)) ||
  { echo "FAIL help check: $(cat "$work/out")"; failures=$((failures + 1)); }
expect "help check, Qt's option" 0 "^error.li: " "" -- "${headless[@]}" "$kindra" -platform offscreen --check-help
expect "help check, a display that does not answer" 0 "^command.li: $(lines "$commands_help") lines$" "" -- \
       "${headless[@]}" DISPLAY=:99 "$kindra" --check-help

# A copy of the program with no help texts near it says what is missing.
mkdir "$work/alone" && cp "$kindra" "$work/alone/kindra"
expect "help check, nothing found" 1 "" "^kindra: command.li: File not found\.$" -- "${offscreen[@]}" "$work/alone/kindra" --check-help
grep -q "^kindra: error.li: File not found\.$" "$work/err" && passed=$((passed + 1)) ||
  { echo "FAIL help check, nothing found: $(cat "$work/err")"; failures=$((failures + 1)); }
# A teacher's own help text in the working directory wins.
printf 'one\r\ntwo\r\nthree' > command.li
expect "help check, own text"      0 "^command.li: 3 lines$" "" -- "${offscreen[@]}" "$kindra" --check-help

echo "$passed passed, $failures failed"
[ $failures = 0 ]
