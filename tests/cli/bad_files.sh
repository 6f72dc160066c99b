#!/usr/bin/env bash
# kindra-cli meeting files that are no program files: a pipe no one writes, a device
# that never ends, standard input larger than the memory left, and a program saved
# with a byte order mark. Each gets a message and exit status 2 within seconds, or
# reads as the same program without the mark.
# Usage: bad_files.sh KINDRA_CLI MEMORY_LIMIT_KB   (0: skip the memory case)
set -u
cli=$1 limit=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

pass() { passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# refused NAME PATTERN ARGS...: exit status 2 and PATTERN on standard error, in time.
refused() {
  local name=$1 pattern=$2
  shift 2
  timeout 20 "$cli" "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$?
  if [ "$got" != 2 ]; then fail "$name: exit status $got, expected 2"
  elif ! grep -q -- "$pattern" "$work/err"; then fail "$name: message '$(cat "$work/err")'"
  else pass; fi
}

mkfifo "$work/pipe.kdf"
ln -s /dev/zero "$work/zero.kdf"
for command in run check normalize; do
  refused "$command of a pipe no one writes" "pipe.kdf: File access denied\.$" "$command" "$work/pipe.kdf"
  refused "$command of a device that never ends" "zero.kdf: File access denied\.$" "$command" "$work/zero.kdf"
done

if [ "$limit" != 0 ]; then
  # A program that never ends on standard input, in a process whose address space is
  # limited: the read runs out of memory, which is reported, not an abort.
  (ulimit -v "$limit"; yes | timeout 60 "$cli" run - > "$work/out" 2> "$work/err")
  got=$?
  if [ "$got" = 2 ] && grep -q -- "^kindra-cli: -: Not enough memory to read the file\.$" "$work/err"; then pass
  else fail "standard input larger than memory: exit status $got, '$(cat "$work/err")'"; fi

  # A run and a check read nothing behind the first empty line: a program followed by
  # an empty line and a gigabyte of anything (a sparse file of NUL bytes) runs and
  # checks in that process as the program alone does, alone or among other files.
  printf 'var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n' > "$work/alone.kdf"
  printf 'var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n\r\n' > "$work/tail.kdf"
  truncate -s 1G "$work/tail.kdf"
  for command in run check; do
    "$cli" "$command" "$work/alone.kdf" "$work/alone.kdf" > "$work/alone.out" 2>&1
    (ulimit -v "$limit"; timeout 60 "$cli" "$command" "$work/tail.kdf" "$work/alone.kdf" > "$work/tail.out" 2>&1)
    got=$?
    sed -i "s|^==> $work/tail.kdf <==\$|==> $work/alone.kdf <==|" "$work/tail.out"
    if [ "$got" = 0 ] && cmp -s "$work/alone.out" "$work/tail.out"; then pass
    else fail "$command of a program with a gigabyte behind its first empty line: status $got"; diff "$work/alone.out" "$work/tail.out" | head; fi
  done

  # normalize keeps no line: ten million lines (60 MB, which as lines would take
  # several times the memory left) stream through it.
  got=$( (ulimit -v "$limit"; yes 'a b;c' | head -n 10000000 | timeout 60 "$cli" normalize - | wc -l) 2> "$work/err")
  if [ "$got" = 30000000 ] && [ ! -s "$work/err" ]; then pass
  else fail "normalize of ten million lines in limited memory: $got lines, '$(cat "$work/err")'"; fi
fi

# A byte order mark is no part of line 0: the program checks and runs as it does
# without one.
printf 'var\r\na:dint\r\nbegin\r\na:=1\r\nend.\r\n' > "$work/plain.kdf"
printf '\xEF\xBB\xBF' | cat - "$work/plain.kdf" > "$work/marked.kdf"
for command in run check normalize; do
  "$cli" "$command" "$work/plain.kdf" > "$work/plain.out" 2>&1
  plainStatus=$?
  "$cli" "$command" "$work/marked.kdf" > "$work/marked.out" 2>&1
  markedStatus=$?
  if [ "$plainStatus" = 0 ] && [ "$markedStatus" = 0 ] && cmp -s "$work/plain.out" "$work/marked.out"; then pass
  else fail "$command with a byte order mark: status $markedStatus"; diff "$work/plain.out" "$work/marked.out"; fi
done

echo "$passed passed, $failures failed"
[ $failures = 0 ]
