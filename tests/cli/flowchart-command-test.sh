#!/usr/bin/env bash
# kindra-cli flowchart: its arguments, exit statuses and messages, and the drawing it
# writes as SVG or as dot.
# Usage: flowchart-command-test.sh KINDRA_CLI RUN_GOLDEN_DIR CHECK_GOLDEN_DIR
set -u
. "$(dirname "$0")/expect.sh"
cli=$1 run=$2 check=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

# check NAME CONDITION...: one more verdict on what the last command wrote.
check() {
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL $name"; failures=$((failures + 1)); fi
}

expect "without file"        2 "flowchart needs a FILE" -- flowchart
expect "two files"           2 "second" -- flowchart "$run/countdown.kdf" "$run/if_else.kdf"
expect "both formats"        2 "one of --svg and --dot" -- flowchart --svg --dot "$run/countdown.kdf"
expect "unknown option"      2 "unknown option '--png' for flowchart" -- flowchart --png "$run/countdown.kdf"
expect "missing file"        2 "File not found\.$" -- flowchart "$work/none.kdf"

# A correct program: SVG by default, the same as --svg.
expect "svg"                 0 "" -- flowchart "$run/countdown.kdf"
cp "$work/out" "$work/default.svg"
check "svg starts as XML"    grep -q '^<?xml version="1.0" encoding="UTF-8"?>$' "$work/default.svg"
check "svg has the loop"     grep -q 'class="node decision until" data-line="6"' "$work/default.svg"
check "svg has no mark"      bash -c "! grep -q data-mark '$work/default.svg'"
expect "--svg"               0 "" -- flowchart --svg "$run/countdown.kdf"
check "--svg is the default" cmp -s "$work/out" "$work/default.svg"
expect "-- ends options"     0 "" -- flowchart --svg -- "$run/countdown.kdf"
check "-- ends options, same" cmp -s "$work/out" "$work/default.svg"

expect "dot"                 0 "" -- flowchart --dot "$run/countdown.kdf"
check "dot opens the graph"  grep -qx 'digraph flowchart {' "$work/out"
check "dot jumps back"       grep -qx '  n6 -> n5 \[label="no"\];' "$work/out"
check "dot closes the graph" test "$(tail -n 1 "$work/out")" = "}"

# A program the check rejects is drawn, its breaking line marked, and exits with 1.
expect "rejected"            1 "" -- flowchart "$check/B-then-not-two-below-if.kdf"
check "rejected is marked"   grep -q 'data-line="6" data-mark="#15"' "$work/out"
# "end." above "begin": drawn, with the note above the drawing.
printf 'var\na:dint\nend.\nbegin\na:=1\n' > "$work/end-above-begin.kdf"
expect "end above begin"     1 "" -- flowchart "$work/end-above-begin.kdf"
check "end above begin, note" grep -q 'class="caption".*stands above &quot;begin&quot;: a run takes the lines above' "$work/out"
check "end above begin, drawn" grep -q 'class="node end" data-line="2"' "$work/out"
expect "end above begin, dot" 1 "" -- flowchart --dot "$work/end-above-begin.kdf"
check "end above begin, label" grep -q '^  label=".*stands above \\"begin\\": a run takes.*"; labelloc=t;$' "$work/out"
printf 'var\na:dint\na:=1\n' > "$work/no-begin.kdf"
# Nothing to draw: the note on standard error, nothing on standard output.
expect "no begin"            1 "no-begin.kdf: No \"begin\" line .*nothing to draw\.$" -- flowchart "$work/no-begin.kdf"
check "no begin, no drawing" test ! -s "$work/out"

# Standard input; bytes that are no UTF-8 come out as the characters the pane shows.
printf 'var\na:dint\nbegin\nv\xe9t\na:=1\nend.\n' | "$cli" flowchart - > "$work/out" 2> /dev/null
check "standard input"       grep -q 'data-line="3"' "$work/out"
check "output is UTF-8"      iconv -f UTF-8 -t UTF-8 "$work/out" -o /dev/null
check "latin-1 read as such" grep -q $'v\xc3\xa9t' "$work/out"

# Lines that hold what XML forbids (U+FFFE, U+FFFF, a C0 control, a byte that is no
# UTF-8 in an otherwise UTF-8 file is not possible, the file would read as Latin-1) and
# what XML and Graphviz give a meaning (markup, entities, dot's escapes): the SVG is
# read by real XML parsers, and the dot graph drawn by Graphviz shows the lines' text.
need() {
  command -v "$1" > /dev/null && return 0
  echo "FAIL $1 is missing (package $2; scripts/install-deps.sh --tests installs it)"
  failures=$((failures + 1))
  return 1
}
printf 'var\na:dint\nbegin\nx\xef\xbf\xbey\xef\xbf\xbf\nc\x01d\n&amp; &lt;&#65;<b>\nq\\N"r\\\na:=1\nend.\n' > "$work/hostile.kdf"
# What each box must show: U+FFFD for each forbidden character, the rest as it stands.
printf '%s\n' 'x\ufffdy\ufffd' 'c\ufffdd' '&amp; &lt;&#65;<b>' 'q\\N"r\\' > "$work/labels"
# The texts of the SVG's text elements, one a line, by Python's XML parser, which
# rejects a document that is not well-formed.
svg_texts() {
  python3 -c '
import sys, xml.etree.ElementTree as ET
for element in ET.parse(sys.argv[1]).iter("{http://www.w3.org/2000/svg}text"):
    print("".join(element.itertext()).encode("unicode_escape").decode("ascii"))
' "$1"
}
# Each expected label is among the texts.
labels_shown() {
  local texts=$1 label
  while IFS= read -r label; do
    grep -qxF -- "$label" "$texts" || { echo "  no box shows: $label"; return 1; }
  done < "$work/labels"
}
expect "hostile lines"       1 "" -- flowchart "$work/hostile.kdf"
cp "$work/out" "$work/hostile.svg"
if need xmllint libxml2-utils; then
  check "svg well-formed (xmllint)" xmllint --noout "$work/hostile.svg"
fi
if need python3 python3; then
  check "svg well-formed (python)" bash -c "$(declare -f svg_texts); svg_texts '$work/hostile.svg' > '$work/svg-texts'"
  check "svg shows the lines"   labels_shown "$work/svg-texts"
fi
expect "hostile lines, dot"  1 "" -- flowchart --dot "$work/hostile.kdf"
if need dot graphviz && need python3 python3; then
  check "dot drawn by graphviz" bash -c "dot -Tsvg '$work/out' > '$work/drawn.svg' 2> '$work/dot-err' && [ ! -s '$work/dot-err' ]"
  check "graphviz svg well-formed" bash -c "$(declare -f svg_texts); svg_texts '$work/drawn.svg' > '$work/drawn-texts'"
  check "graphviz shows the lines" labels_shown "$work/drawn-texts"
  # The correct program too: every box's label is its line.
  "$cli" flowchart --dot "$run/countdown.kdf" | dot -Tsvg > "$work/countdown.svg" 2> "$work/dot-err"
  svg_texts "$work/countdown.svg" > "$work/drawn-texts"
  tr -d '\r' < "$run/countdown.kdf" | grep -v -x until > "$work/labels"
  check "graphviz, countdown"   labels_shown "$work/drawn-texts"
fi

"$cli" flowchart --dot "$run/countdown.kdf" > /dev/full 2> "$work/err"
status=$?
check "full disk reported"   bash -c "[ $status = 2 ] && grep -q 'Disk full\.$' '$work/err'"

echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
