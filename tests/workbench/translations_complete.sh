#!/usr/bin/env bash
# Every text of the workbench has a finished translation in every language: lupdate,
# run over the workbench's sources as the target update_translations runs it, leaves
# each .ts file as it is (no text is new, none has gone), and lrelease builds it with
# every translation finished.
# Usage: translations_complete.sh LUPDATE LRELEASE SOURCE_DIR
set -u
lupdate=$1 lrelease=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

files=("$source"/workbench/language/translations/kindra_*.ts)
[ ${#files[@]} -ge 5 ] || fail "the translations are missing: ${files[*]}"
for ts in "${files[@]}"; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  if ! (cd "$source" && "$lupdate" -silent -recursive workbench -I . -no-obsolete -locations none \
          -source-language en -ts "$work/$name") > "$work/lupdate.out" 2>&1; then
    fail "$name: lupdate failed: $(cat "$work/lupdate.out")"
    continue
  fi
  if ! cmp -s "$ts" "$work/$name"; then
    fail "$name does not hold the texts the sources have (build the target update_translations):"
    diff "$ts" "$work/$name" | head -20
    continue
  fi
  if ! "$lrelease" "$work/$name" -qm "$work/${name%.ts}.qm" > "$work/lrelease.out" 2>&1; then
    fail "$name: lrelease failed: $(cat "$work/lrelease.out")"
    continue
  fi
  summary=$(grep "^ *Generated" "$work/lrelease.out")
  if ! [[ "$summary" =~ \(([0-9]+)\ finished\ and\ 0\ unfinished\) ]] || [ "${BASH_REMATCH[1]}" -eq 0 ] ||
     grep -q "Ignored\|untranslated\|Dropped" "$work/lrelease.out"; then
    fail "$name is not finished: $(cat "$work/lrelease.out")"
    continue
  fi
  passed=$((passed + 1))
done
echo "$passed passed, $failures failed"
[ $failures = 0 ]
