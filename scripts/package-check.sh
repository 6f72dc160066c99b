#!/usr/bin/env bash
# Builds the Debian package twice (scripts/package.sh), in two fresh folders of
# different names and places, and checks that both builds are the same bytes. Then
# checks the package: lintian finds no error and no warning, its programs are hardened
# (fortify, stack protector, relro, bindnow) and search no folder of their own, no
# path of the build or of the source is in it, its name, its dependencies (each named
# once), its files, and its metadata (appstreamcli, appstream-util). Then, where
# apt-get can be used (as root, or with sudo that asks for no password), installs it
# with apt-get, tries the installed programs (kindra-cli on an installed example,
# kindra offscreen finding its help texts, the program file's type known to the
# system) and removes it again, leaving the machine's packages exactly as they were:
# everything the installation added is purged, and nothing is installed when apt-get
# would upgrade or remove a package to do it.
# Usage: package-check.sh   (the builds go to a temporary folder, removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)

fail() { echo "package-check.sh: $*" >&2; exit 1; }

work=$(mktemp -d)
installed=no
cleanup() {
  local status=$?
  remove_again || status=1
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT
# Set below, once there is something to remove.
remove_again() { :; }

# The two builds: the second one's folder has another name, one level deeper.
one=$work/one two=$work/elsewhere/build-two
for folder in "$one" "$two"; do
  log=$work/$(basename "$folder").log
  bash scripts/package.sh "$folder" > "$log" 2>&1 || fail "scripts/package.sh $folder failed: $(tail -n 20 "$log")"
done
deb=$(tail -n 1 "$work/one.log")
deb_name=$(basename "$deb")
[ -f "$deb" ] && [ -f "$two/package/$deb_name" ] || fail "the builds made no $deb_name"
version=$(dpkg-deb -f "$deb" Version)
mkdir "$work/files" "$work/files-two"
dpkg-deb -x "$deb" "$work/files"
if ! cmp -s "$deb" "$two/package/$deb_name"; then
  dpkg-deb -x "$two/package/$deb_name" "$work/files-two"
  fail "two builds of the same source differ:" \
       "$(diff <(cd "$work/files" && find . -type f -exec md5sum {} + | sort -k 2) \
               <(cd "$work/files-two" && find . -type f -exec md5sum {} + | sort -k 2))" \
       "$(diff <(dpkg-deb -I "$deb") <(dpkg-deb -I "$two/package/$deb_name"))"
fi
echo "package-check.sh: two builds, in $(basename "$one") and $(basename "$two"), are the same bytes:" \
     "$(sha256sum < "$deb" | cut -d' ' -f1)"

# lintian's verdict, its notes (I:) shown as well. Its hardening notes are failures too.
lintian --display-info --fail-on error,warning "$deb" > "$work/lintian" 2>&1 ||
  fail "lintian: $(cat "$work/lintian")"
if grep -q ' hardening-' "$work/lintian"; then
  fail "lintian: the programs are not hardened: $(grep ' hardening-' "$work/lintian")"
fi
grep -v 'running with root privileges' "$work/lintian" | sed 's/^/package-check.sh: lintian: /' || true

# The libraries the programs link come from dpkg-shlibdeps; the rest is named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
              libxcb1 fonts-liberation; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
repeated=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/[ (].*//' | sort | uniq -d)
[ -z "$repeated" ] || fail "Depends names $(echo $repeated) more than once: $depends"

# The package's files and folders (a folder without its trailing slash: an example may
# be a folder of them).
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed -e 's#^\./#/#' -e 's#/$##' > "$work/package-files"
expected=(/usr/bin/kindra /usr/bin/kindra-cli /usr/share/kindra/command.li /usr/share/kindra/error.li
          /usr/share/applications/kindra.desktop /usr/share/mime/packages/kindra.xml
          /usr/share/metainfo/io.github.kindra.Kindra.metainfo.xml
          /usr/share/icons/hicolor/scalable/apps/kindra.svg
          /usr/share/doc/kindra/copyright /usr/share/doc/kindra/changelog.gz
          /usr/share/man/man1/kindra.1.gz /usr/share/man/man1/kindra-cli.1.gz)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/kindra.png")
done
for example in examples/*; do
  expected+=("/usr/share/doc/kindra/examples/$(basename "$example")")
done
for file in "${expected[@]}"; do
  grep -qx "$file" "$work/package-files" || fail "the package lacks $file"
done

# The programs: hardened, as lintian's notes say too, and with no search path of
# their own (Qt's project setup would give them $ORIGIN/../lib).
for program in "$work"/files/usr/bin/*; do
  name=$(basename "$program")
  dynamic=$(readelf -dW "$program")
  if grep -Eq '\((RPATH|RUNPATH)\)' <<< "$dynamic"; then
    fail "$name has a search path: $(grep -E 'RPATH|RUNPATH' <<< "$dynamic")"
  fi
  grep -Eq '\(FLAGS\).*BIND_NOW' <<< "$dynamic" || fail "$name is not linked with -z now"
  readelf -lW "$program" | grep -q GNU_RELRO || fail "$name is not linked with -z relro"
  symbols=$(readelf -sW --dyn-syms "$program")
  grep -q '__stack_chk_fail' <<< "$symbols" || fail "$name is built without the stack protector"
  grep -Eq '__[a-z]+_chk\b' <<< "$symbols" || fail "$name is built without _FORTIFY_SOURCE"
done
# No build's folder, nor the source's, named anywhere in the package.
if found=$(grep -rlF -e "$work" -e "$source/" "$work/files"); then
  fail "a build path is in the package: $found"
fi

# The software centres' metadata as installed, by both validators. It has no homepage
# yet, which appstream-util's strict validate wants.
metainfo=$work/files/usr/share/metainfo/io.github.kindra.Kindra.metainfo.xml
appstreamcli validate --no-net "$metainfo" > "$work/metainfo" 2>&1 || fail "appstreamcli: $(cat "$work/metainfo")"
appstream-util validate-relax --nonet "$metainfo" > "$work/metainfo" 2>&1 ||
  fail "appstream-util: $(cat "$work/metainfo")"
echo "package-check.sh: $deb_name: lintian, the hardening, the files and the metadata pass; Depends: $depends"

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
example=/usr/share/doc/kindra/examples/countdown.kdf
kindra-cli run --watch "$example" > run.out || fail "installed kindra-cli run $example: exit status $?"
"$one/cli/kindra-cli" run --watch "$source/examples/countdown.kdf" > run.expected || true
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
echo "package-check.sh: the installed kindra-cli runs the installed example; kindra finds its help texts:" \
     "$(tr '\n' ' ' < help.out)"
cd "$source"

remove_again
[ ! -e /usr/bin/kindra ] && [ ! -e /usr/share/kindra ] || fail "files of the package are left after its removal"
if [ -f /usr/share/mime/globs2 ] && grep -q 'text/x-kindra' /usr/share/mime/globs2; then
  fail "the program file's type is left after the removal"
fi
echo "package-check.sh: removed again; the packages are as they were"
