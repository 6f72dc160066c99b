#!/usr/bin/env bash
# kindra-cli grade and similar on the example tasks and their classes: the table and
# the CSV against their golden files, the JSON read back, the same output on any number
# of threads, an unreadable file's row, the exit statuses and the messages.
# Usage: grade_similar.sh KINDRA_CLI EXAMPLE_TASKS_DIR GOLDEN_DIR
set -u
. "$(dirname "$0")/expect.sh"
cli=$1 tasks=$2 golden=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
verdict() { if [ "$1" = 0 ]; then passed=$((passed + 1)); else echo "FAIL $2"; failures=$((failures + 1)); fi; }
# The files are named from the examples' folder, as the golden files name them.
cd "$tasks" || exit 1
class=(factorial/right.kdf factorial/copied.kdf factorial/wrong-zero.kdf factorial/wrong-bound.kdf
       factorial/missing.kdf)

expect "grade table"            1 "" -- grade factorial.kdt "${class[@]}"
cmp -s "$work/out" "$golden/factorial.table"
verdict $? "grade table: $(diff "$golden/factorial.table" "$work/out")"
expect "grade csv"              1 "" -- grade --csv factorial.kdt "${class[@]}"
# Every row ends with CR LF; without the CRs it is the golden file.
[ "$(grep -c $'\r$' "$work/out")" = 6 ] && tr -d '\r' < "$work/out" | cmp -s - "$golden/factorial.csv"
verdict $? "grade csv: $(tr -d '\r' < "$work/out" | diff "$golden/factorial.csv" -)"

expect "grade json"             1 "" -- grade --json factorial.kdt "${class[@]}"
python3 - "$work/out" <<'EOF'
import json, sys
rows = json.load(open(sys.argv[1], encoding="utf-8"))
assert [r["file"] for r in rows] == ["factorial/right.kdf", "factorial/copied.kdf", "factorial/wrong-zero.kdf",
                                     "factorial/wrong-bound.kdf", "factorial/missing.kdf"], rows
assert [(r["passed"], r["total"], r["all_passed"]) for r in rows] == [
    (5, 5, True), (5, 5, True), (4, 5, False), (0, 5, False), (0, 5, False)], rows
assert [c["name"] for c in rows[0]["cases"]] == ["zero", "one", "five", "ten", "twelve"]
assert [c["hidden"] for c in rows[0]["cases"]] == [False, False, False, True, True]
zero = rows[2]["cases"][0]
assert (zero["passed"], zero["end"], zero["steps"]) == (False, "ended", 5), zero
assert zero["letters"] == [{"letter": "f", "expected": 1, "actual": 0, "declared": True}], zero
endless = rows[3]["cases"][0]
assert (endless["end"], endless["steps"], endless["stop_line"]) == ("max_steps", 10000, 7), endless
assert rows[0]["check_passed"] is True and rows[0]["rules_broken"] == [] and rows[0]["error"] is None
assert rows[4]["error"] == "File not found." and rows[4]["cases"] == [] and rows[4]["check_passed"] is None
EOF
verdict $? "grade json read back"

# The same bytes whatever the number of threads, in the order of the FILE arguments.
for form in "" --csv --json; do
  "$cli" grade $form --jobs 1 factorial.kdt "${class[@]}" "${class[@]}" > "$work/one"
  for jobs in 2 7 ""; do
    "$cli" grade $form ${jobs:+--jobs=$jobs} factorial.kdt "${class[@]}" "${class[@]}" > "$work/many"
    cmp -s "$work/one" "$work/many"
    verdict $? "grade ${form:-table} with ${jobs:-all} jobs differs from one job"
  done
done

expect "every file passes"      0 "" -- grade maximum.kdt maximum/right.kdf maximum/copied.kdf
[ "$(tail -n 2 "$work/out" | cut -c 1-37)" = "maximum/right.kdf   5/5     passes  -
maximum/copied.kdf  5/5     passes  -" ]
verdict $? "maximum: $(cat "$work/out")"
expect "a case fails"           1 "" -- grade maximum.kdt maximum/right.kdf maximum/wrong.kdf
expect "only an unreadable one" 1 "" -- grade maximum.kdt maximum/right.kdf "$work"
grep -q "^$work  *0/5  *-  *-  .*File access denied\.$" "$work/out"
verdict $? "a folder's row: $(cat "$work/out")"

# A rule broken fails the file even when every case passes.
sed 's/^must_contain = \["if"\]/must_contain = ["if", "repeat"]/' maximum.kdt > "$work/repeat.kdt"
expect "a rule broken"          1 "" -- grade --csv "$work/repeat.kdt" maximum/right.kdf
grep -q "^maximum/right.kdf,5,5,passes,no line 'repeat'," "$work/out"
verdict $? "a rule broken: $(cat "$work/out")"

# Standard input as a FILE; "--" ends the options.
"$cli" grade --json maximum.kdt - < maximum/right.kdf | grep -q '"all_passed": true'
verdict $? "grade standard input"
cp maximum/right.kdf "$work/--json"
( cd "$work" && "$cli" grade "$tasks/maximum.kdt" -- --json ) > "$work/out"
verdict $? "grade -- --json"

printf 'title = "t"\n[[cases]]\ngiven = { nn = 1 }\nexpect = { f = 1 }\n' > "$work/bad.kdt"
expect "bad task"               2 "^kindra-cli: $work/bad.kdt:3: given: 'nn' is no letter" -- grade "$work/bad.kdt" maximum/right.kdf
[ ! -s "$work/out" ]
verdict $? "a bad task prints no row"
expect "missing task"           2 "^kindra-cli: none.kdt: File not found\.$" -- grade none.kdt maximum/right.kdf
expect "grade without task"     2 "grade needs a TASK and a FILE" -- grade
expect "grade without file"     2 "grade needs a FILE after its TASK" -- grade maximum.kdt
expect "no jobs"                2 "bad number of jobs '0'" -- grade --jobs 0 maximum.kdt maximum/right.kdf
expect "jobs not a number"      2 "bad number of jobs '2x'" -- grade --jobs=2x maximum.kdt maximum/right.kdf
expect "jobs without value"     2 "option --jobs needs a value" -- grade maximum.kdt maximum/right.kdf --jobs
expect "two forms"              2 "exclude each other" -- grade --csv --json maximum.kdt maximum/right.kdf
expect "grade unknown option"   2 "unknown option '--fast' for grade" -- grade --fast maximum.kdt maximum/right.kdf
expect_shell "grade to a full disk" 2 "^kindra-cli: Disk full\.$" \
  "\"\$cli\" grade $tasks/maximum.kdt $tasks/maximum/right.kdf > /dev/full"

# similar: the copies first, then the programs that differ in a line, and no pair of
# different programs at the default threshold.
expect "similar"                0 "" -- similar factorial/*.kdf maximum/*.kdf
cmp -s "$work/out" "$golden/similar.txt"
verdict $? "similar: $(diff "$golden/similar.txt" "$work/out")"
expect "similar above 95"       0 "" -- similar --threshold 95 factorial/*.kdf maximum/*.kdf
[ "$(wc -l < "$work/out")" = 2 ] && ! grep -q wrong "$work/out"
verdict $? "similar above 95: $(cat "$work/out")"
expect "similar of one"         0 "" -- similar factorial/right.kdf
[ ! -s "$work/out" ]
verdict $? "one program makes no pair"
expect "similar unreadable"     2 "none.kdf: File not found\.$" -- similar factorial/right.kdf none.kdf factorial/copied.kdf
grep -q "^100.0%  factorial/right.kdf  factorial/copied.kdf" "$work/out"
verdict $? "similar goes on past an unreadable file: $(cat "$work/out")"
expect "similar without file"   2 "similar needs a FILE" -- similar
expect "threshold too large"    2 "bad threshold '101'" -- similar --threshold 101 factorial/right.kdf
expect "threshold negative"     2 "bad threshold '-1'" -- similar --threshold=-1 factorial/right.kdf
expect "threshold not a number" 2 "bad threshold 'nan'" -- similar --threshold nan factorial/right.kdf
expect "similar unknown option" 2 "unknown option '--all' for similar" -- similar --all factorial/right.kdf

echo "$passed passed, $failures failed"
[ $failures = 0 ]
