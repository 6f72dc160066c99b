#!/usr/bin/env bash
# The installation by hand for one user, as README.md tells it: cmake --install into
# ~/.local, the desktop's caches brought up to date, then scripts/uninstall.sh. After
# the uninstall the user's folder is as it was before, byte for byte: no file of ours,
# no empty folder the installation made, and no "*.kdf" left in the caches, while
# another program's files there, and the caches made from them, stay.
# Usage: local_install.sh BUILD_FOLDER SOURCE_FOLDER
set -u
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
fail() { echo "FAIL $case: $*"; ok=0; }

for tool in update-mime-database update-desktop-database; do
  command -v $tool > /dev/null ||
    { echo "FAIL: $tool is missing (scripts/install-deps.sh --tests installs it)"; echo "0 passed, 1 failed"; exit 1; }
done

# What a folder holds: every path, and each file's checksum.
contents() { (cd "$1" && find . -printf '%y %p\n' | sort && find . -type f -exec md5sum {} + | sort -k 2); }

# Another program's desktop entry and file type, with the caches made from them.
other_program() {
  mkdir -p "$1/.local/share/applications" "$1/.local/share/mime/packages" "$1/.local/bin"
  printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%f\nMimeType=text/x-other;\n' \
    > "$1/.local/share/applications/other.desktop"
  cat > "$1/.local/share/mime/packages/other.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="text/x-other"><comment>Other</comment><glob pattern="*.oth"/></mime-type>
</mime-info>
XML
  printf '#!/bin/sh\n' > "$1/.local/bin/other"
  update-mime-database "$1/.local/share/mime" > /dev/null 2>&1
  update-desktop-database "$1/.local/share/applications" > /dev/null 2>&1
}

# case: a home without ~/.local; one with another program in it; one whose name has a blank.
for case in "no ~/.local" "another program's files" "a blank in the name"; do
  ok=1
  home=$work/home-$((passed + failures))
  [ "$case" = "a blank in the name" ] && home="$work/a home"
  mkdir -p "$home"
  [ "$case" = "another program's files" ] && other_program "$home"
  contents "$home" > "$work/before"
  prefix=$home/.local

  # The default component only: cmake --install then writes its own manifest,
  # install_manifest_Unspecified.txt, and leaves the build folder's install_manifest.txt
  # (a real installation's) alone.
  if ! cmake --install "$build" --prefix "$prefix" --component Unspecified > "$work/install.log" 2>&1; then
    fail "cmake --install: $(tail -n 5 "$work/install.log")"
  fi
  manifest=$build/install_manifest_Unspecified.txt
  update-mime-database "$prefix/share/mime" > /dev/null 2>&1 || fail "update-mime-database failed"
  update-desktop-database "$prefix/share/applications" > /dev/null 2>&1 || fail "update-desktop-database failed"
  "$prefix/bin/kindra-cli" --version > /dev/null || fail "the installed kindra-cli does not run"
  grep -q ':text/x-kindra:\*\.kdf$' "$prefix/share/mime/globs2" 2> /dev/null || fail "*.kdf is not registered"
  grep -q '^text/x-kindra=kindra.desktop;$' "$prefix/share/applications/mimeinfo.cache" 2> /dev/null ||
    fail "the desktop's cache does not name kindra.desktop"

  bash "$source/scripts/uninstall.sh" "$manifest" > "$work/uninstall.log" 2>&1 ||
    fail "uninstall.sh: exit status $?: $(cat "$work/uninstall.log")"
  contents "$home" > "$work/after"
  cmp -s "$work/before" "$work/after" || fail "the folder differs from before: $(diff "$work/before" "$work/after")"
  rm -f "$manifest"
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); fi
done

# A manifest that is missing or names no program is refused, and nothing is removed.
case="bad manifest"
ok=1
bash "$source/scripts/uninstall.sh" "$work/none.txt" > /dev/null 2>&1; status=$?
[ $status = 2 ] || fail "a missing manifest: exit status $status, expected 2"
printf '%s\n' "$work/before" > "$work/other-manifest.txt"
bash "$source/scripts/uninstall.sh" "$work/other-manifest.txt" > /dev/null 2>&1; status=$?
[ $status = 2 ] || fail "a manifest without the programs: exit status $status, expected 2"
[ -f "$work/before" ] || fail "a manifest without the programs removed a file"
if [ $ok = 1 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ $failures = 0 ]
