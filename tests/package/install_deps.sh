#!/usr/bin/env bash
# scripts/install-deps.sh without touching the machine: dpkg-query, id, sudo and
# apt-get are stand-ins on a PATH of their own that say what a machine would say and
# write down how they were called. What is installed is never asked for again; as root
# apt-get runs itself, through sudo otherwise; without sudo, and with a sudo that does
# not let the user in, the script ends with the one line for root to paste.
# Usage: install_deps.sh INSTALL_DEPS_SCRIPT
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0

# The stand-ins, each in a folder of its own so that a case can leave sudo out.
mkdir -p "$work/base" "$work/sudo-lets-in" "$work/sudo-refuses"
for tool in bash env; do ln -s "$(command -v $tool)" "$work/base/$tool"; done
cat > "$work/base/dpkg-query" <<'STUB'
#!/bin/bash
# dpkg-query -W -f=FORMAT PACKAGE: "ii " for the packages in $INSTALLED.
for pkg in $INSTALLED; do [ "$pkg" = "${@: -1}" ] && { printf 'ii '; exit 0; }; done
echo "dpkg-query: no packages found matching ${@: -1}" >&2
exit 1
STUB
cat > "$work/base/id" <<'STUB'
#!/bin/bash
case "$1" in -u) echo "$USER_ID" ;; -un) echo learner ;; esac
STUB
cat > "$work/base/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >> "$CALLS"
STUB
cat > "$work/sudo-lets-in/sudo" <<'STUB'
#!/bin/bash
echo "sudo $*" >> "$CALLS"
[ "$1" = -v ] && exit 0
exec "$@"
STUB
cat > "$work/sudo-refuses/sudo" <<'STUB'
#!/bin/bash
echo "sudo $*" >> "$CALLS"
echo "learner is not in the sudoers file." >&2
exit 1
STUB
chmod +x "$work"/*/*

# run NAME USER_ID SUDO_FOLDER INSTALLED ARGS...: runs the script, leaving its exit
# status in $status, its streams in $work/out and $work/err and the calls in $work/calls.
run() {
  local name=$1 uid=$2 sudo=$3 installed=$4
  shift 4
  : > "$work/calls"
  local path=$work/base
  [ -n "$sudo" ] && path=$work/$sudo:$path
  PATH=$path USER_ID=$uid INSTALLED=$installed CALLS=$work/calls \
    "$work/base/bash" "$script" "$@" > "$work/out" 2> "$work/err" < /dev/null
  status=$?
  case=$name
}
check() {
  if eval "$1"; then passed=$((passed + 1)); else
    echo "FAIL $case: $2 (exit status $status; stdout '$(cat "$work/out")'; stderr '$(cat "$work/err")';" \
         "calls '$(cat "$work/calls")')"
    failures=$((failures + 1))
  fi
}

# The window's packages; "--tests" adds more, so a machine with only these misses some.
window="build-essential cmake qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-liberation help2man file dpkg-dev libtomlplusplus-dev nlohmann-json3-dev"
paste_line="apt-get install --no-install-recommends cmake help2man"
two_missing=${window/ cmake / }
two_missing=${two_missing/ help2man / }

run "everything installed" 1000 "" "$window"
check '[ $status = 0 ] && [ ! -s "$work/out" ] && [ ! -s "$work/err" ] && [ ! -s "$work/calls" ]' \
      "does nothing and says nothing"

run "the tests' packages missing" 0 "" "$window" --tests
check '[ $status = 0 ] && grep -q "^apt-get install .*--no-install-recommends .*libgtest-dev.* lintian" "$work/calls" &&
       ! grep -q " cmake " "$work/calls"' "installs only what --tests adds"

for who in "root:0:" "a user with sudo:1000:sudo-lets-in"; do
  IFS=: read -r label uid sudo <<< "$who"
  run "two missing, as $label" "$uid" "$sudo" "$two_missing"
  prefix=""
  [ -n "$sudo" ] && prefix="sudo "
  # Through sudo, the stand-in of sudo writes its call down before apt-get's own.
  check '[ $status = 0 ] && grep -qx "${prefix}apt-get update -q" "$work/calls" &&
         grep -qx "apt-get install -y -q --no-install-recommends cmake help2man" "$work/calls" &&
         { [ -z "$prefix" ] || grep -q "^sudo env DEBIAN_FRONTEND=noninteractive apt-get install" "$work/calls"; }' \
        "installs the two, with apt-get${prefix:+ through sudo}"
done

for who in "no sudo:" "sudo that does not let the user in:sudo-refuses"; do
  IFS=: read -r label sudo <<< "$who"
  run "two missing, $label" 1000 "$sudo" "$two_missing"
  check '[ $status = 1 ] && [ "$(tail -n 1 "$work/err")" = "$paste_line" ] && ! grep -q "apt-get" "$work/calls"' \
        "ends with the line for root to paste, installing nothing"
done

run "unknown argument" 0 "" "" --bogus
check '[ $status = 2 ] && grep -q "^usage: install-deps.sh" "$work/err" && [ ! -s "$work/calls" ]' "is refused"

echo "$passed passed, $failures failed"
[ $failures = 0 ]
