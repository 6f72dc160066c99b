#!/usr/bin/env bash
# Removes an installation made by hand (cmake --install BUILD --prefix PREFIX) again:
# every file its manifest lists, the desktop's caches brought up to date without them
# (so that "*.kdf" is no longer known as a Kindra program), and every folder under
# PREFIX, and PREFIX itself, that is left empty by that. Anything of others stays.
# Usage: uninstall.sh MANIFEST   (BUILD/install_manifest.txt, written by cmake --install)
set -euo pipefail

manifest=${1:?usage: uninstall.sh MANIFEST (the install_manifest.txt of the build folder)}
[ -f "$manifest" ] || { echo "uninstall.sh: no manifest $manifest" >&2; exit 2; }

# The prefix is where bin/ holds the programs.
prefix=$(sed -n 's#/bin/kindra\(-cli\)\{0,1\}$##p' "$manifest" | head -n 1)
[ -n "$prefix" ] || { echo "uninstall.sh: $manifest names no bin/kindra or bin/kindra-cli" >&2; exit 2; }

folders=()
# cmake ends the manifest's last line without a line feed.
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -f "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
  fi
  folders+=("$(dirname -- "$file")")
done < "$manifest"

# The MIME database and the desktop entries' cache are made from the files beside
# them. Where none of those is left, what was made from them describes nothing and
# goes too; otherwise it is made again without ours.
mime=$prefix/share/mime
if [ -d "$mime" ]; then
  if [ -z "$(find "$mime/packages" -name '*.xml' 2> /dev/null)" ]; then
    for made in XMLnamespaces aliases generic-icons globs globs2 icons magic mime.cache subclasses \
                treemagic types version; do
      rm -f -- "$mime/$made"
    done
    # The folders of media types (text/x-kindra.xml in text/), all made from packages/.
    for folder in "$mime"/*/; do
      [ "$folder" = "$mime/packages/" ] && continue
      rm -f -- "$folder"*.xml
      rmdir -- "$folder" 2> /dev/null || true
    done
  elif command -v update-mime-database > /dev/null; then
    update-mime-database "$mime"
  else
    echo "uninstall.sh: update-mime-database (package shared-mime-info) is missing: $mime still knows *.kdf" >&2
  fi
fi
applications=$prefix/share/applications
if [ -f "$applications/mimeinfo.cache" ]; then
  if [ -z "$(find "$applications" -name '*.desktop')" ]; then
    rm -f -- "$applications/mimeinfo.cache"
  elif command -v update-desktop-database > /dev/null; then
    update-desktop-database "$applications"
  else
    echo "uninstall.sh: update-desktop-database (package desktop-file-utils) is missing:" \
         "$applications/mimeinfo.cache still names kindra.desktop" >&2
  fi
fi
folders+=("$mime/packages" "$applications")

# The folders left empty, from the deepest up to PREFIX.
for folder in "${folders[@]}"; do
  while [[ $folder == "$prefix"/* ]] && rmdir -- "$folder" 2> /dev/null; do
    folder=$(dirname -- "$folder")
  done
done
rmdir -- "$prefix" 2> /dev/null || true
echo "uninstall.sh: removed the files of $manifest from $prefix"
