#!/usr/bin/env bash
# kindra-cli reads a program file as the window's Open does: a file that is valid UTF-8
# throughout as it stands, any other file as Latin-1, decided on every line of the file.
# So a Latin-1 file gives what the same characters saved as UTF-8 give, for every
# command that prints the program's text; the window's side is held to kindra-cli in
# tests/workbench/ProgramBytesTest.cpp.
# Usage: program_bytes.sh KINDRA_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

# same NAME FILE_A FILE_B WORDS...: the command gives the same output and status for both.
same() {
  local name=$1 a=$2 b=$3
  shift 3
  "$cli" "$@" "$a" > "$work/a.out" 2> "$work/a.err"
  local status_a=$?
  "$cli" "$@" "$b" > "$work/b.out" 2> "$work/b.err"
  local status_b=$?
  if cmp -s "$work/a.out" "$work/b.out" && [ "$status_a" = "$status_b" ] && [ ! -s "$work/a.err" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL $name ($*): status $status_a and $status_b"; diff <(od -c "$work/a.out") <(od -c "$work/b.out") | head -8
    failures=$((failures + 1))
  fi
}

# A type text (log, watch, trace), passed-over lines (trace, flowchart) and a pair of
# bytes that UTF-8 would read as one character: in a Latin-1 file, two.
printf 'var\na,b:d\xefnt\nbegin\na:=5\nr\xe9sultat\nb:=a*2\ncaf\xc3\xa9\nend.\n' > "$work/latin1.kdf"
iconv -f LATIN1 -t UTF-8 "$work/latin1.kdf" > "$work/utf8.kdf"
for words in "run" "run --watch" "trace" "trace --csv" "flowchart --svg" "flowchart --dot" "check"; do
  # shellcheck disable=SC2086
  same "latin-1 as its characters" "$work/latin1.kdf" "$work/utf8.kdf" $words
done

# The Latin-1 line may stand below the first empty line, where no run reads: it still
# makes the whole file Latin-1.
printf 'var\na:d\xc3\xafnt\nbegin\nend.\n\n\xe9\n' > "$work/tail.kdf"
iconv -f LATIN1 -t UTF-8 "$work/tail.kdf" > "$work/tail-utf8.kdf"
same "a latin-1 line below the first empty line" "$work/tail.kdf" "$work/tail-utf8.kdf" run
same "a latin-1 line below the first empty line" "$work/tail.kdf" "$work/tail-utf8.kdf" trace --csv
# The same from standard input, read to its end.
"$cli" run - < "$work/tail.kdf" > "$work/out"
if "$cli" run "$work/tail-utf8.kdf" | cmp -s - "$work/out"; then
  passed=$((passed + 1)); else echo "FAIL standard input below the first empty line"; failures=$((failures + 1)); fi

# A UTF-8 file stands as it is; so do the bytes of a plain ASCII program above a tail
# that is not UTF-8.
printf 'var\na:d\xc3\xafnt\nbegin\nend.\n' > "$work/utf8-only.kdf"
"$cli" run --log var "$work/utf8-only.kdf" | sed -n 2p > "$work/out"
if [ "$(cat "$work/out")" = $'vr[a] tp[d\xc3\xafnt] vl[0] -> 1' ]; then
  passed=$((passed + 1)); else echo "FAIL utf-8 as it stands: $(od -c "$work/out")"; failures=$((failures + 1)); fi
printf 'var\na:dint\nbegin\nend.\n\n\xe9\xff\n' > "$work/ascii-head.kdf"
printf 'var\na:dint\nbegin\nend.\n' > "$work/ascii.kdf"
same "an ascii program above bytes that are not utf-8" "$work/ascii-head.kdf" "$work/ascii.kdf" run

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
