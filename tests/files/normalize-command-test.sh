#!/bin/sh
# kindra-cli normalize: the tokens one per line (each file's under a header when there
# are several), exit 0; 2 for bad arguments and for a file that cannot be read or output
# that cannot be written; never a scratch file.
# Usage: normalize-command-test.sh KINDRA_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect NAME STATUS EXPECTED-STDOUT-FILE STDERR-PATTERN COMMAND...
expect() {
    name=$1 status=$2 expected=$3 pattern=$4
    shift 4
    "$@" >out 2>err
    got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status"
    if [ -n "$expected" ]; then
        cmp -s out "$expected" || { fail "$name: output differs"; diff "$expected" out; }
    fi
    if [ -n "$pattern" ]; then
        grep -q -- "$pattern" err || { fail "$name: standard error lacks '$pattern'"; cat err; }
    else
        [ -s err ] && { fail "$name: unexpected standard error"; cat err; }
    fi
}

printf 'var a,b:dint;\r\nbegin a:=5; b:=a*2;\r\nif a<b then c:=1 else c:=2;\r\nend.\r\n\r\nrepeat a:=a+1; until a>9\r\n' >free.kdf
printf 'var\na,b:dint\nbegin\na:=5\nb:=a*2\nif\na<b\nthen\nc:=1\nelse\nc:=2\nend.\n' >normalized
printf 'a:=5;;; ;b:=2\na := 5\n\tx\t;y' >edges.kdf
printf 'a:=5\nb:=2\na\n:=\n5\n\tx\t\ny\n' >edges.out
: >empty

expect "free form" 0 normalized "" "$cli" normalize free.kdf
expect "edge cases" 0 edges.out "" "$cli" normalize edges.kdf
expect "already normalized" 0 normalized "" "$cli" normalize normalized
expect "standard input" 0 normalized "" sh -c "\"$cli\" normalize - <free.kdf"
expect "empty first line" 0 empty "" sh -c "printf '\nvar\n' | \"$cli\" normalize -"
expect "file after --" 0 normalized "" "$cli" normalize -- free.kdf
[ -e normal.di ] && fail "a scratch file was written"

expect "missing file" 2 empty "File not found." "$cli" normalize no-such.kdf
expect "folder" 2 empty "File access denied." "$cli" normalize .
expect "no file" 2 empty "normalize needs a FILE" "$cli" normalize
{ echo "==> free.kdf <=="; cat normalized; echo "==> -h <=="; cat edges.out; } >several.out
cp edges.kdf ./-h
expect "several files under headers" 0 several.out "" "$cli" normalize free.kdf -- -h
{ echo "==> free.kdf <=="; cat normalized; } >one-readable.out
expect "several files, one missing" 2 one-readable.out "no-such.kdf: File not found." \
    "$cli" normalize no-such.kdf free.kdf
expect "unknown option" 2 empty "unknown option" "$cli" normalize --tokens free.kdf
expect "full disk" 2 "" "Disk full." sh -c "\"$cli\" normalize free.kdf >/dev/full"

[ "$failures" -eq 0 ] && echo "all normalize cases pass"
[ "$failures" -eq 0 ]
