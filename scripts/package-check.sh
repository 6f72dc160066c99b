#!/usr/bin/env bash
# Builds the Debian package in a built build folder (cpack -G DEB) and checks it: its
# name, its dependencies and its files. Then, where apt-get can be used (as root, or
# with sudo that asks for no password), installs it with apt-get, tries the installed
# programs (kindra-cli on an example, kindra offscreen finding its help texts, the
# program file's type known to the system) and removes it again, leaving the machine's
# packages exactly as they were: everything the installation added is purged, and
# nothing is installed when apt-get would upgrade or remove a package to do it.
# Usage: package-check.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
build=$(cd "${1:?usage: package-check.sh BUILD_FOLDER}" && pwd)

fail() { echo "package-check.sh: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "$build is no configured build folder"
deb_name=kindra_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/package/kindra_*.deb
(cd "$build" && cpack -G DEB) > "$build/package-cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$build/package-cpack.log")"
deb=$build/package/$deb_name
[ -f "$deb" ] || fail "cpack made no $deb_name: $(ls "$build/package")"

# The libraries the programs link come from dpkg-shlibdeps; the rest is named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
              fonts-liberation; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\./#/#' > "$build/package-files"
expected=(/usr/bin/kindra /usr/bin/kindra-cli /usr/share/kindra/command.li /usr/share/kindra/error.li
          /usr/share/applications/kindra.desktop /usr/share/mime/packages/kindra.xml
          /usr/share/metainfo/io.github.kindra.Kindra.metainfo.xml
          /usr/share/icons/hicolor/scalable/apps/kindra.svg)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/kindra.png")
done
for file in "${expected[@]}"; do
  grep -qx "$file" "$build/package-files" || fail "the package lacks $file"
done
echo "package-check.sh: $deb_name built: Depends: $depends"

# Installing, trying and removing.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
    as_root=(sudo -n)
  else
    echo "package-check.sh: installing the package needs root or sudo without a password; skipped"
    exit 0
  fi
fi
if dpkg-query -W -f='${db:Status-Abbrev}' kindra 2> /dev/null | grep -q '^[^u]'; then
  echo "package-check.sh: a kindra package is on this machine already; it is left alone, and the" \
       "installation check skipped"
  exit 0
fi

apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300)
work=$(mktemp -d)
installed=no
states() { dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | sort; }
remove_again() {
  [ $installed = yes ] || return 0
  installed=no
  states > "$work/during"
  # What the installation changed: packages that were not there are purged, those that
  # had only their configuration left go back to that.
  local purge=() remove=() package
  while read -r package; do
    if grep -q "^$package .* rc $" "$work/before"; then remove+=("$package"); else purge+=("$package"); fi
  done < <(comm -13 "$work/before" "$work/during" | awk '{ print $1 }' | sort -u)
  if [ ${#purge[@]} -gt 0 ] && ! "${apt[@]}" purge "${purge[@]}" > "$work/remove.log" 2>&1; then
    echo "package-check.sh: apt-get purge ${purge[*]} failed: $(tail -n 20 "$work/remove.log")" >&2
    return 1
  fi
  if [ ${#remove[@]} -gt 0 ] && ! "${apt[@]}" remove "${remove[@]}" > "$work/remove.log" 2>&1; then
    echo "package-check.sh: apt-get remove ${remove[*]} failed: $(tail -n 20 "$work/remove.log")" >&2
    return 1
  fi
  states > "$work/after"
  if ! cmp -s "$work/before" "$work/after"; then
    echo "package-check.sh: the packages differ from before the installation:" >&2
    diff "$work/before" "$work/after" >&2
    return 1
  fi
}
cleanup() {
  local status=$?
  remove_again || status=1
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT

# apt-get reads a local package as its own unprivileged user.
chmod 755 "$work"
cp "$deb" "$work/" && chmod 644 "$work/$deb_name"
states > "$work/before"
"${apt[@]}" install -s --no-install-recommends "$work/$deb_name" > "$work/plan" ||
  fail "apt-get cannot install the package: $(cat "$work/plan")"
if grep -E '^(Remv |Inst [^ ]+ \[)' "$work/plan"; then
  fail "installing the package would upgrade or remove the packages above; not installed"
fi
installed=yes
"${apt[@]}" install --no-install-recommends "$work/$deb_name" > "$work/install.log" 2>&1 ||
  fail "apt-get install failed: $(tail -n 20 "$work/install.log")"
echo "package-check.sh: installed: $(comm -13 "$work/before" <(states) | awk '{ print $1 }' | tr '\n' ' ')"

# The installed programs, from a folder of their own, so that nothing of the source or
# the build tree is found by accident.
mkdir "$work/try" && cd "$work/try"
[ "$(command -v kindra-cli)" = /usr/bin/kindra-cli ] || fail "kindra-cli is not /usr/bin/kindra-cli"
[ "$(kindra-cli --version)" = "kindra-cli $version" ] || fail "kindra-cli --version: $(kindra-cli --version)"
kindra-cli run --watch "$source/examples/countdown.kdf" > run.out ||
  fail "installed kindra-cli run: exit status $?"
"$build/cli/kindra-cli" run --watch "$source/examples/countdown.kdf" > run.expected || true
cmp -s run.out run.expected || fail "installed kindra-cli writes another log: $(diff run.expected run.out)"
[ "$(kindra --version)" = "kindra $version" ] || fail "kindra --version: $(kindra --version)"
QT_QPA_PLATFORM=offscreen /usr/bin/kindra --check-help > help.out 2> help.err ||
  fail "installed kindra does not find its help texts: $(cat help.err)"
for text in command.li error.li; do
  grep -q "^$text: [1-9][0-9]* lines$" help.out || fail "kindra --check-help: $(cat help.out)"
done
findings=$(desktop-file-validate /usr/share/applications/kindra.desktop 2>&1) && [ -z "$findings" ] ||
  fail "installed desktop entry: $findings"
if [ -f /usr/share/mime/globs2 ]; then
  grep -q ':text/x-kindra:\*\.kdf$' /usr/share/mime/globs2 || fail "the system does not know *.kdf as text/x-kindra"
fi
echo "package-check.sh: the installed kindra-cli runs the example; kindra finds its help texts:" \
     "$(tr '\n' ' ' < help.out)"
cd "$source"

remove_again
[ ! -e /usr/bin/kindra ] && [ ! -e /usr/share/kindra ] || fail "files of the package are left after its removal"
if [ -f /usr/share/mime/globs2 ] && grep -q 'text/x-kindra' /usr/share/mime/globs2; then
  fail "the program file's type is left after the removal"
fi
echo "package-check.sh: removed again; the packages are as they were"
