#!/usr/bin/env bash
# The files that put Kindra on the desktop, checked by the desktop's own tools: the
# desktop entry (desktop-file-validate), the software centres' metadata (appstreamcli
# validate, without the network), the program file's type (a MIME database built from
# it alone), and the icon pictures (their sizes).
# Usage: desktop_files.sh DESKTOP_ENTRY METAINFO MIME_XML ICON_FOLDER SIZE...
set -u
entry=$1 metainfo=$2 mime=$3 icons=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() {
  command -v "$1" > /dev/null || { fail "$1 is missing (package $2; scripts/install-deps.sh --tests installs it)"; return 1; }
}

if need desktop-file-validate desktop-file-utils; then
  # It prints hints as well as errors; any line is a finding.
  desktop-file-validate "$entry" > "$work/entry" 2>&1 || fail "desktop-file-validate exit status $?"
  [ -s "$work/entry" ] && fail "desktop entry: $(cat "$work/entry")"
fi
# The entry opens a program file: the file manager hands it over as %f.
grep -qx 'Exec=kindra %f' "$entry" || fail "desktop entry: no 'Exec=kindra %f'"
grep -qx 'MimeType=text/x-kindra;' "$entry" || fail "desktop entry: no 'MimeType=text/x-kindra;'"

if need appstreamcli appstream; then
  appstreamcli validate --no-net "$metainfo" > "$work/metainfo" 2>&1 || fail "metainfo: $(cat "$work/metainfo")"
  # Configured by the build: nothing of the template may be left.
  grep -q '@' "$metainfo" && fail "metainfo: an unconfigured value: $(grep '@' "$metainfo")"
  grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo: no default screenshot"
fi

if need update-mime-database shared-mime-info; then
  mkdir -p "$work/mime/packages" && cp "$mime" "$work/mime/packages/kindra.xml"
  if update-mime-database "$work/mime" > "$work/mime.log" 2>&1; then
    grep -qx 'text/x-kindra:\*\.kdf' "$work/mime/globs" || fail "MIME type: *.kdf is not text/x-kindra"
    grep -qx 'text/x-kindra text/plain' "$work/mime/subclasses" || fail "MIME type: not a kind of text/plain"
  else
    fail "update-mime-database: $(cat "$work/mime.log")"
  fi
fi

if need file file; then
  for size in "$@"; do
    picture=$icons/${size}x${size}/apps/kindra.png
    file -b "$picture" | grep -q "^PNG image data, $size x $size," || fail "icon $picture: $(file -b "$picture")"
  done
fi

[ $failures = 0 ] && echo "desktop files: all checks pass"
[ $failures = 0 ]
