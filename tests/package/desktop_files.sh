#!/usr/bin/env bash
# The files that put Kindra on the desktop, checked by the desktop's own tools: the
# desktop entry (desktop-file-validate), the software centres' metadata (appstreamcli
# validate and appstream-util validate-relax, without the network; the form with a
# homepage and a screenshot, which this build may lack, by appstream-util's strict
# validate as well), the program file's type (a MIME database built from it alone),
# and the icon pictures (their sizes).
# Usage: desktop_files.sh DESKTOP_ENTRY METAINFO METAINFO_TEMPLATE METAINFO_SCRIPT MIME_XML
#                         ICON_FOLDER SIZE...
set -u
entry=$1 metainfo=$2 template=$3 metainfo_script=$4 mime=$5 icons=$6
shift 6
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

# Configured by the build: nothing of the template may be left, and no address that
# leads nowhere.
grep -q '@' "$metainfo" && fail "metainfo: an unconfigured value: $(grep '@' "$metainfo")"
grep -Eq 'example\.(org|com)' "$metainfo" && fail "metainfo: a placeholder address: $(grep -E 'example' "$metainfo")"
# The full form, as a build with a homepage and a screenshot writes it.
full=$work/full/io.github.kindra.Kindra.metainfo.xml
mkdir -p "$work/full"
cmake -DTEMPLATE="$template" -DOUTPUT="$full" -DVERSION=1.0 -DRELEASE_DATE=2026-12-22 \
      "-DDEVELOPER=Kindra developers" -DHOMEPAGE=https://kindra.invalid/ \
      -DSCREENSHOT=https://kindra.invalid/screenshot.png -P "$metainfo_script" > "$work/full.log" 2>&1 ||
  fail "Metainfo.cmake: $(cat "$work/full.log")"
grep -q '<screenshot type="default">' "$full" || fail "metainfo with a screenshot: no default screenshot"
grep -q '<url type="homepage">https://kindra.invalid/</url>' "$full" || fail "metainfo with a homepage: no url"

if need appstreamcli appstream; then
  for file in "$metainfo" "$full"; do
    appstreamcli validate --no-net "$file" > "$work/metainfo" 2>&1 || fail "metainfo $file: $(cat "$work/metainfo")"
  done
fi
if need appstream-util appstream-util; then
  # It knows the file's kind by its name, so the build's copy goes under its own.
  cp "$metainfo" "$work/io.github.kindra.Kindra.metainfo.xml"
  appstream-util validate-relax --nonet "$work/io.github.kindra.Kindra.metainfo.xml" > "$work/metainfo" 2>&1 ||
    fail "appstream-util validate-relax: $(cat "$work/metainfo")"
  appstream-util validate --nonet "$full" > "$work/metainfo" 2>&1 ||
    fail "appstream-util validate, with a homepage and a screenshot: $(cat "$work/metainfo")"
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
