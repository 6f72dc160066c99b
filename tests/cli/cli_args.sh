#!/usr/bin/env bash
# kindra-cli's arguments, exit statuses and messages.
# Usage: cli_args.sh KINDRA_CLI GOLDEN_RUN_DIR VERSION
set -u
. "$(dirname "$0")/expect.sh"
cli=$1 golden=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A file may be named like an option; the cases name it from here.
cd "$work" || exit 1
failures=0 passed=0


expect "no command"              2 "missing command" --
expect "unknown command"         2 "unknown command 'jump'" -- jump x.kdf
expect "run without file"        2 "run needs a FILE" -- run
expect "run with two missing files" 2 "b.kdf: File not found\.$" -- run a.kdf b.kdf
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
expect "version"                 0 "" -- --version
expect "version after command"   0 "" -- check --version
expect "ends normally"           0 "" -- run "$golden/countdown.kdf"
expect "division by zero stops"  1 "" -- run "$golden/division_by_zero.kdf"
expect "zero steps stop at once" 1 "" -- run --max-steps 0 "$golden/countdown.kdf"
expect "enough steps end"        0 "" -- run --max-steps 8 "$golden/countdown.kdf"

# The step limit counts calls of the body line work: the countdown needs exactly 8.
"$cli" run --max-steps 7 "$golden/countdown.kdf" > "$work/out"
if [ "$(tail -n 2 "$work/out" | head -n 1)" = "#X05 - process stopped -> 6" ]; then
  passed=$((passed + 1)); else echo "FAIL step limit: $(tail -n 2 "$work/out")"; failures=$((failures + 1)); fi

# Standard input, and a program that is not UTF-8 read as Latin-1, as the window reads it.
printf 'var\na:\xe9\xff:dint\nbegin\na:=1\nend.\n' | "$cli" run - > "$work/out"
if grep -q -a $'vr\\[a\\] tp\\[dint\\] vl\\[0\\] -> 1' "$work/out" && [ "$(head -c 20 "$work/out")" = "START OF LOG -> -1"$'\n'"V" ]; then
  passed=$((passed + 1)); else echo "FAIL standard input"; failures=$((failures + 1)); fi
printf 'var\na:t\xe9\xff\nbegin\nend.\n' | "$cli" run --log var - | sed -n 2p > "$work/out"
printf 'vr[a] tp[t\xc3\xa9\xc3\xbf] vl[0] -> 1\n' > "$work/expected"
if cmp -s "$work/out" "$work/expected"; then
  passed=$((passed + 1)); else echo "FAIL latin-1 read as such"; failures=$((failures + 1)); fi

# A failed write ends even an endless run, with the error box's message.
printf 'var\na:dint\nbegin\nrepeat\na:=a+1\nuntil\na<0\nend.\n' > "$work/endless.kdf"
timeout 60 "$cli" run "$work/endless.kdf" > /dev/full 2> "$work/err"
status=$?
if [ $status = 2 ] && grep -q "Disk full\.$" "$work/err"; then
  passed=$((passed + 1)); else echo "FAIL full disk: status $status, $(cat "$work/err")"; failures=$((failures + 1)); fi

# Every write to standard output is checked, the help's too; a failure the error box
# has no name for reads as the system's own text.
expect_shell "help to a full disk"    2 "^kindra-cli: Disk full\.$" '"$cli" --help > /dev/full'
expect_shell "version to a full disk" 2 "^kindra-cli: Disk full\.$" '"$cli" --version > /dev/full'
expect_shell "closed standard output" 2 "^kindra-cli: Bad file descriptor$" \
  "\"\$cli\" run \"$golden/countdown.kdf\" >&-"
expect_shell "closed standard input"  2 "^kindra-cli: -: Bad file descriptor$" '"$cli" run - <&-'
# With SIGPIPE ignored (by default it ends the process silently, as it ends every tool
# of a pipeline), a reader that went away ends even an endless run.
expect_shell "broken pipe"            2 "^kindra-cli: Broken pipe$" \
  "trap '' PIPE; \"\$cli\" run \"$work/endless.kdf\" | head -c 1 > /dev/null; exit \${PIPESTATUS[0]}"

# The version is the project's.
"$cli" --version > "$work/out"
if [ "$(cat "$work/out")" = "kindra-cli $version" ]; then
  passed=$((passed + 1)); else echo "FAIL version: $(cat "$work/out")"; failures=$((failures + 1)); fi

# After "--" a word is a file name, even one that looks like an option.
cp "$golden/countdown.kdf" ./-h
cp "$golden/countdown.kdf" ./--version
for name in -h --version; do
  "$cli" run -- "$name" > "$work/out" 2> "$work/err"
  if [ $? = 0 ] && cmp -s "$work/out" "$golden/countdown.log" && [ ! -s "$work/err" ]; then
    passed=$((passed + 1)); else echo "FAIL run -- $name: $(head -n 2 "$work/out") $(cat "$work/err")"; failures=$((failures + 1)); fi
done

# Several files: each one's log under a header, exactly as each runs alone on a freshly
# started workbench; nothing of one run reaches the next. The status is the worst:
# here one program is stopped.
several=() expected_status=0
: > "$work/expected"
for program in "$golden"/*.kdf; do
  case=${program%.kdf}
  [ -e "$case.args" ] && continue
  several+=("$program")
  { echo "==> $program <=="; cat "$case.log"; } >> "$work/expected"
  [ -e "$case.status" ] && expected_status=1
done
"$cli" run "${several[@]}" > "$work/out" 2> "$work/err"
status=$?
if [ ${#several[@]} -gt 10 ] && [ $status = $expected_status ] && [ $expected_status = 1 ] &&
   cmp -s "$work/out" "$work/expected" && [ ! -s "$work/err" ]; then
  passed=$((passed + 1)); else echo "FAIL several files: status $status"; diff "$work/expected" "$work/out" | head; failures=$((failures + 1)); fi

# The options hold for every file, and a file that cannot be read is reported in its
# place (below the logs before it) while the others still run; the status is 2.
"$cli" run --log headers --watch --max-steps 3 "$golden/countdown.kdf" > "$work/alone"
"$cli" run --log headers --watch --max-steps 3 "$golden/countdown.kdf" "$work/none.kdf" "$golden/countdown.kdf" \
  > "$work/out" 2> "$work/err"
status=$?
{ echo "==> $golden/countdown.kdf <=="; cat "$work/alone"; echo "==> $golden/countdown.kdf <=="; cat "$work/alone"; } \
  > "$work/expected"
if [ $status = 2 ] && cmp -s "$work/out" "$work/expected" && grep -q "^WATCH$" "$work/alone" &&
   [ "$(cat "$work/err")" = "kindra-cli: $work/none.kdf: File not found." ]; then
  passed=$((passed + 1)); else echo "FAIL several files, one missing: status $status, $(cat "$work/err")"; failures=$((failures + 1)); fi

# One file gives no header: the single-file output stays as it was.
"$cli" run "$golden/countdown.kdf" > "$work/out"
if cmp -s "$work/out" "$golden/countdown.log"; then
  passed=$((passed + 1)); else echo "FAIL one file has a header"; failures=$((failures + 1)); fi

# trace: its arguments, and the table of a small program as text and as CSV (RFC 4180:
# the field with a comma and a quote quoted, the quotes doubled, CR LF ends).
expect "trace without file"      2 "trace needs a FILE" -- trace
expect "trace with two files"    2 "trace takes one FILE, got a second: 'b.kdf'" -- trace a.kdf b.kdf
expect "trace unknown option"    2 "unknown option '--svg' for trace" -- trace --svg "$golden/countdown.kdf"
expect "trace bad step count"    2 "bad step count '-1'" -- trace --max-steps -1 "$golden/countdown.kdf"
expect "trace step count lacks value" 2 "option --max-steps needs a value" -- trace --max-steps
expect "trace missing file"      2 "File not found\.$" -- trace "$work/none.kdf"
expect "trace ends normally"     0 "" -- trace "$golden/countdown.kdf"
expect "trace of a stopped run"  1 "" -- trace "$golden/division_by_zero.kdf"
printf 'var\r\na,b:d"int\r\nbegin\r\na:=2\r\nno, "thing"\r\nb:=a*3\r\nend.\r\n' > "$work/small.kdf"
"$cli" trace --csv "$work/small.kdf" > "$work/out" 2> "$work/err"
status=$?
printf 'step,line,text,a,b\r\n1,1,"a,b:d""int",0,0\r\n2,3,a:=2,2,0\r\n3,4,"no, ""thing""",2,0\r\n4,5,b:=a*3,2,6\r\n' \
  > "$work/expected"
if [ $status = 0 ] && cmp -s "$work/out" "$work/expected" && [ ! -s "$work/err" ]; then
  passed=$((passed + 1)); else echo "FAIL trace --csv: status $status"; diff "$work/expected" "$work/out" | cat -A | head; failures=$((failures + 1)); fi
"$cli" trace --max-steps=2 -- "$work/small.kdf" > "$work/out" 2> "$work/err"
status=$?
printf '%s\n' 'step  line  text         a  b' '   1     1  a,b:d"int    0  0' '   2     3  a:=2         2  0' \
  '   3     4  no, "thing"  2  0' > "$work/expected"
if [ $status = 1 ] && cmp -s "$work/out" "$work/expected" && [ ! -s "$work/err" ]; then
  passed=$((passed + 1)); else echo "FAIL trace --max-steps: status $status"; diff "$work/expected" "$work/out" | head; failures=$((failures + 1)); fi

# trace --csv guards the program's lines that a spreadsheet would take for formulas;
# --raw writes them as they stand.
printf 'var\r\na:dint\r\nbegin\r\na:=0-2\r\n=1+1\r\n@A1\r\nend.\r\n' > "$work/formula.kdf"
"$cli" trace --csv "$work/formula.kdf" > "$work/out" 2> "$work/err"
status=$?
printf "step,line,text,a\r\n1,1,a:dint,0\r\n2,3,a:=0-2,-2\r\n3,4,'=1+1,-2\r\n4,5,'@A1,-2\r\n" > "$work/expected"
if [ $status = 0 ] && cmp -s "$work/out" "$work/expected" && [ ! -s "$work/err" ]; then
  passed=$((passed + 1)); else echo "FAIL trace --csv guards formulas"; diff "$work/expected" "$work/out" | cat -A | head; failures=$((failures + 1)); fi
"$cli" trace --raw --csv "$work/formula.kdf" > "$work/out" 2> "$work/err"
status=$?
printf "step,line,text,a\r\n1,1,a:dint,0\r\n2,3,a:=0-2,-2\r\n3,4,=1+1,-2\r\n4,5,@A1,-2\r\n" > "$work/expected"
if [ $status = 0 ] && cmp -s "$work/out" "$work/expected" && [ ! -s "$work/err" ]; then
  passed=$((passed + 1)); else echo "FAIL trace --csv --raw"; diff "$work/expected" "$work/out" | cat -A | head; failures=$((failures + 1)); fi
expect "trace --raw without --csv" 2 "option --raw needs --csv" -- trace --raw "$work/formula.kdf"

# --max-bytes: its arguments.
expect "byte count lacks value"  2 "option --max-bytes needs a value" -- run --max-bytes
expect "negative byte count"     2 "bad byte count '-1'" -- run --max-bytes -1 "$golden/countdown.kdf"
expect "byte count with letters" 2 "bad byte count '1k'" -- run --max-bytes=1k "$golden/countdown.kdf"
expect "enough bytes end"        0 "" -- run --max-bytes 1000000 "$golden/countdown.kdf"
expect "zero bytes stop"         1 "" -- run --max-bytes 0 "$golden/countdown.kdf"

# --max-bytes N stops the run where --max-steps does at the most steps whose lines
# still fit into N bytes: for every N from 0 to past the whole log, the log is the one
# of --max-steps K for the largest K whose log before its two stop lines holds at most
# N bytes (a program without declarations, so that K counts every step).
printf 'var\nbegin\na:=3\nrepeat\na:=a-1\nuntil\na=0\nend.\n' > "$work/bytes.kdf"
"$cli" run "$work/bytes.kdf" > "$work/whole"
full=$(wc -c < "$work/whole")
kept=()
for ((k = 0; k < 100; k++)); do
  "$cli" run --max-steps $k "$work/bytes.kdf" > "$work/steps.$k"
  if [ $? = 0 ]; then kept[k]=$full; break; fi
  kept[k]=$(head -n -2 "$work/steps.$k" | wc -c)
done
last=$k wrong=0
for ((n = 0; n <= full + 1; n++)); do
  k=0
  while [ $k -lt $last ] && [ "${kept[k + 1]}" -le $n ]; do k=$((k + 1)); done
  "$cli" run --max-bytes $n "$work/bytes.kdf" > "$work/out" 2> "$work/err"
  status=$?
  expected_status=1; [ $k = $last ] && expected_status=0
  if [ $status != $expected_status ] || ! cmp -s "$work/out" "$work/steps.$k"; then
    [ $wrong = 0 ] && { echo "FAIL --max-bytes $n: status $status, expected the log of --max-steps $k"; diff "$work/steps.$k" "$work/out" | head; }
    wrong=$((wrong + 1))
  fi
done
if [ $wrong = 0 ] && [ $last -gt 5 ] && [ "$(tail -n 2 "$work/steps.3" | head -n 1)" = "#X05 - process stopped -> 5" ]; then
  passed=$((passed + 1)); else echo "FAIL --max-bytes: $wrong of $((full + 2)) bounds"; failures=$((failures + 1)); fi
# With both bounds the nearer one stops the run.
"$cli" run --max-steps 2 --max-bytes 1000000 "$work/bytes.kdf" > "$work/out"
if cmp -s "$work/out" "$work/steps.2"; then
  passed=$((passed + 1)); else echo "FAIL --max-steps with --max-bytes"; failures=$((failures + 1)); fi

# A megabyte of type name: each step of the loop writes a megabyte, so that 2000 steps
# would print two gigabytes. The bytes bound holds the log to it, the stop lines aside:
# four records fit, and the run stops at the "until" (line 5), whose step jumps back
# onto the assignment and would write the fifth.
{ printf 'var\na:'; head -c 1000000 /dev/zero | tr '\0' t; printf '\nbegin\nrepeat\na:=a+1\nuntil\na<0\nend.\n'; } > "$work/wide.kdf"
timeout 120 "$cli" run --max-steps 2000 --max-bytes 5000000 "$work/wide.kdf" > "$work/out" 2> "$work/err"
status=$?
size=$(wc -c < "$work/out")
stop_lines=$(tail -n 2 "$work/out" | wc -c)
if [ $status = 1 ] && [ $((size - stop_lines)) -le 5000000 ] && [ $((size - stop_lines)) -gt 4000000 ] &&
   [ "$(tail -n 2 "$work/out" | cut -c 1-40)" = "#X05 - process stopped -> 5"$'\n'"END OF LOG -> -1" ] && [ ! -s "$work/err" ]; then
  passed=$((passed + 1)); else echo "FAIL --max-bytes of wide lines: status $status, $size bytes"; failures=$((failures + 1)); fi
# The declarations are bounded alike: here the one letter's record does not fit, and
# the run stops at its line as --max-steps 0 stops it.
"$cli" run --max-steps 0 "$work/wide.kdf" > "$work/expected"
"$cli" run --max-bytes 500000 "$work/wide.kdf" > "$work/out"
status=$?
if [ $status = 1 ] && cmp -s "$work/out" "$work/expected" && [ "$(sed -n 3p "$work/out")" = "#X05 - process stopped -> 1" ]; then
  passed=$((passed + 1)); else echo "FAIL --max-bytes in the declarations: status $status"; failures=$((failures + 1)); fi

# A log of many output blocks is the one the language's rules give, whether standard
# output is a file or a pipe; the expected lines are built here, apart from the tool.
rounds=150000
printf 'var\na:dint\nbegin\na:=%d\nrepeat\na:=a-1\nuntil\na=0\nend.\n' $rounds > "$work/long.kdf"
awk -v n=$rounds 'BEGIN {
  print "START OF LOG -> -1"; print "VAR-Section -> 0"; print "vr[a] tp[dint] vl[0] -> 1"
  print "START OF PROGRAM BODY -> 2"; print "vr[a] tp[dint] vl[" n "] -> 3"; print "start of repeat -> 4"
  for (a = n - 1; a >= 0; a--) {
    print "vr[a] tp[dint] vl[" a "] -> 5"
    print (a == 0 ? "end of repeat -> 7" : "jump to start of repeat -> 5")
  }
  print "END OF PROGRAM BODY -> 8"; print "OUTPUT-Section -> -1"; print "vr[a] tp[dint] vl[0] -> -1"
  print "END OF LOG -> -1" }' > "$work/long.expected"
"$cli" run "$work/long.kdf" > "$work/long.file"
file_status=$?
"$cli" run "$work/long.kdf" | cat > "$work/long.pipe"
pipe_status=${PIPESTATUS[0]}
if [ $file_status = 0 ] && [ $pipe_status = 0 ] && [ "$(wc -c < "$work/long.expected")" -gt 4000000 ] &&
   cmp -s "$work/long.file" "$work/long.expected" && cmp -s "$work/long.pipe" "$work/long.expected"; then
  passed=$((passed + 1)); else echo "FAIL log of many blocks: status $file_status, $pipe_status"; failures=$((failures + 1)); fi

# A message about a file stands below all the output before it, however many blocks
# that was, on a standard error that shares its file with standard output.
"$cli" run "$work/long.kdf" "$work/none.kdf" "$work/long.kdf" > "$work/mixed" 2>&1
status=$?
{ echo "==> $work/long.kdf <=="; cat "$work/long.expected"; echo "kindra-cli: $work/none.kdf: File not found."
  echo "==> $work/long.kdf <=="; cat "$work/long.expected"; } > "$work/mixed.expected"
if [ $status = 2 ] && cmp -s "$work/mixed" "$work/mixed.expected"; then
  passed=$((passed + 1)); else echo "FAIL message between long logs: status $status"; failures=$((failures + 1)); fi

# A record longer than the output block (its type name is 1.5 MB) goes out whole,
# between the lines around it, to a file and to a full disk.
{ printf 'var\na:'; head -c 1500000 /dev/zero | tr '\0' 't'; printf '\nb:dint\nbegin\nb:=2\nend.\n'; } > "$work/huge.kdf"
"$cli" run --log var,assign "$work/huge.kdf" > "$work/huge.out"
status=$?
record="vr[a] tp[$(head -c 1500000 /dev/zero | tr '\0' 't')] vl[0] -> 1"
if [ $status = 0 ] && [ "$(sed -n 1p "$work/huge.out")" = "START OF LOG -> -1" ] &&
   [ "$(sed -n 2p "$work/huge.out")" = "$record" ] &&
   [ "$(sed -n 3p "$work/huge.out")" = "vr[b] tp[dint] vl[0] -> 2" ] &&
   [ "$(sed -n 4p "$work/huge.out")" = "vr[b] tp[dint] vl[2] -> 4" ] &&
   [ "$(sed -n 5p "$work/huge.out")" = "END OF LOG -> -1" ]; then
  passed=$((passed + 1)); else echo "FAIL record longer than a block: status $status"; failures=$((failures + 1)); fi
"$cli" run "$work/huge.kdf" > /dev/full 2> "$work/err"
status=$?
if [ $status = 2 ] && [ "$(cat "$work/err")" = "kindra-cli: Disk full." ]; then
  passed=$((passed + 1)); else echo "FAIL record longer than a block to a full disk: status $status"; failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ $failures = 0 ]
