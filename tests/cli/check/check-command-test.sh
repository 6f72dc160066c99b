#!/bin/sh
# kindra-cli check as a user runs it: its output against the golden logs, the exit
# status, several files, standard input and files that cannot be read.
# Usage: check-command-test.sh KINDRA_CLI GOLDEN_DIR
set -u
case $1 in /*) cli=$1 ;; *) cli=$(pwd)/$1 ;; esac
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_status WHAT EXPECTED ACTUAL
expect_status() {
    [ "$3" -eq "$2" ] || fail "$1: exit status $3, expected $2"
}

# Every golden program alone: exactly its log, nothing on standard error; 0 only when
# the check ended "fourth stage - success".
for program in "$golden"/*.kdf; do
    name=$(basename "$program" .kdf)
    "$cli" check "$program" >"$work/out" 2>"$work/err"
    status=$?
    case $name in
        correct-program | L-only-warnings) expected=0 ;;
        *) expected=1 ;;
    esac
    expect_status "$name" $expected $status
    cmp -s "$work/out" "$golden/$name.log" || fail "$name: output differs from $name.log"
    [ ! -s "$work/err" ] || fail "$name: wrote to standard error: $(cat "$work/err")"
done

# "-" reads standard input; a program with CR LF breaks reads as the same lines.
"$cli" check - <"$golden/correct-program.kdf" >"$work/out" 2>"$work/err"
expect_status "standard input" 0 $?
cmp -s "$work/out" "$golden/correct-program.log" || fail "standard input: output differs"
sed 's/$/\r/' "$golden/K-declared-twice.kdf" >"$work/crlf.kdf"
"$cli" check "$work/crlf.kdf" >"$work/out" 2>"$work/err"
expect_status "CR LF program" 1 $?
cmp -s "$work/out" "$golden/K-declared-twice.log" || fail "CR LF program: output differs"

# Several files: each one's lines follow its own header; one stopped check makes 1.
{
    echo "==> $golden/correct-program.kdf <=="
    cat "$golden/correct-program.log"
    echo "==> $golden/A-sections-out-of-order.kdf <=="
    cat "$golden/A-sections-out-of-order.log"
} >"$work/expected"
"$cli" check "$golden/correct-program.kdf" "$golden/A-sections-out-of-order.kdf" >"$work/out" 2>"$work/err"
expect_status "two files, one stopped" 1 $?
cmp -s "$work/out" "$work/expected" || fail "two files: output differs"
"$cli" check "$golden/correct-program.kdf" "$golden/L-only-warnings.kdf" >/dev/null 2>&1
expect_status "two passing files" 0 $?

# A file that cannot be read: its message on standard error, the others still checked,
# and 2 even though another check stopped.
{
    echo "==> $golden/L-only-warnings.kdf <=="
    cat "$golden/L-only-warnings.log"
    echo "==> $golden/E-repeat-without-until.kdf <=="
    cat "$golden/E-repeat-without-until.log"
} >"$work/expected"
"$cli" check "$golden/L-only-warnings.kdf" "$work/missing.kdf" "$golden/E-repeat-without-until.kdf" \
    >"$work/out" 2>"$work/err"
expect_status "missing file among others" 2 $?
cmp -s "$work/out" "$work/expected" || fail "missing file among others: the other files' output differs"
grep -q "missing.kdf: File not found\.$" "$work/err" || fail "missing file: message was '$(cat "$work/err")'"
"$cli" check "$work" >"$work/out" 2>"$work/err"
expect_status "directory as FILE" 2 $?
[ -s "$work/err" ] || fail "directory as FILE: no message"
[ ! -s "$work/out" ] || fail "directory as FILE: wrote a log"

# Bad arguments: a message, exit 2, and nothing checked.
for args in "" "--frobnicate $golden/correct-program.kdf" "$golden/correct-program.kdf -x"; do
    # shellcheck disable=SC2086
    "$cli" check $args >"$work/out" 2>"$work/err"
    expect_status "arguments '$args'" 2 $?
    [ -s "$work/err" ] || fail "arguments '$args': no message"
    [ ! -s "$work/out" ] || fail "arguments '$args': checked something"
done
cp "$golden/correct-program.kdf" "$work/-dash.kdf"
(cd "$work" && "$cli" check -- -dash.kdf >out 2>err)
expect_status "'--' before a file named with a dash" 0 $?
cmp -s "$work/out" "$golden/correct-program.log" || fail "'--': output differs"

# Standard output that cannot take the log.
if [ -w /dev/full ]; then
    "$cli" check "$golden/correct-program.kdf" >/dev/full 2>"$work/err"
    expect_status "full standard output" 2 $?
    grep -q "Disk full\.$" "$work/err" || fail "full standard output: message was '$(cat "$work/err")'"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all kindra-cli check tests passed"
