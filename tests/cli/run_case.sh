#!/usr/bin/env bash
# One golden case of kindra-cli: CASE.kdf is the program, CASE.log the exact output it
# must produce, CASE.args the options (optional), CASE.status the exit status
# (optional, 0 when absent).
# Usage: run_case.sh KINDRA_CLI COMMAND CASE_PATH_WITHOUT_EXTENSION
set -u
cli=$1 command=$2 case=$3
args=()
if [ -f "$case.args" ]; then
  read -r -a args < "$case.args"
fi
expected_status=0
if [ -f "$case.status" ]; then
  read -r expected_status < "$case.status"
fi
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$cli" "$command" "${args[@]}" "$case.kdf" > "$actual"
status=$?
failed=0
if ! cmp -s "$actual" "$case.log"; then
  echo "output differs from $case.log:"
  diff -u "$case.log" "$actual" | head -50
  failed=1
fi
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
exit $failed
