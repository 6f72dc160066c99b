#!/usr/bin/env bash
# The real window as a screen reader meets it: kindra under a virtual X display of its
# own, on a D-Bus session of its own with the AT-SPI bus and registry in it, read and
# driven by atspi_tree.py through pyatspi (the tree, its names, roles and states, and
# the events a run, a ticked option and a search send).
#
# Usage: atspi_tree.sh KINDRA PROGRAM
#   PROGRAM: a program whose run writes lines for a second or more.
# Needs Xvfb, xdotool, dbus-run-session (Debian: dbus), the AT-SPI bus launcher and
# registry (at-spi2-core) and pyatspi for the system's Python (python3-pyatspi); a
# missing one fails the test, since install-deps.sh --tests installs them.
# ATSPI_DUMP=FILE keeps the dumped tree.
set -u
here=$(dirname "$(realpath "$0")")
kindra=$(realpath "$1") program=$(realpath "$2")
# The system's Python, which pyatspi is installed for, whatever python3 comes first
# on the PATH.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ -z "${KINDRA_ATSPI_SESSION:-}" ]; then
  missing=
  for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" > /dev/null || missing="$missing $tool"
  done
  [ -x "$launcher" ] || missing="$missing $launcher"
  [ -x "$python" ] || missing="$missing $python"
  "$python" -c 'import pyatspi' 2> /dev/null || missing="$missing pyatspi"
  [ -z "$missing" ] ||
    fail "missing:$missing (Debian: apt-get install xvfb xdotool dbus at-spi2-core python3-pyatspi)"
  # The whole test, its D-Bus session and everything started in it, ends within
  # three minutes: timeout signals its whole process group, then kills what is left.
  export KINDRA_ATSPI_SESSION=1
  exec timeout -k 5 180 dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
xvfb= app= bus=
cleanup() {
  for pid in $app $bus $xvfb; do
    kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: stopped before its end (out of time, or interrupted)" >&2; exit 1' INT TERM
# Only the buses of this session: not a desktop's accessibility bus.
unset AT_SPI_BUS_ADDRESS

# A display of its own.
. "$here/virtual_display.sh"
start_virtual_display "$work" || fail "no virtual display could be started: $(cat "$work/xvfb.log")"

# The accessibility bus beside the session bus; its registry starts on the bus's
# first call. The bus is there once its address is known on the session bus.
"$launcher" --launch-immediately > "$work/bus.log" 2>&1 &
bus=$!
address=
for _ in $(seq 100); do
  # Asked without starting it: the session bus would start a launcher of its own.
  owned=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2> /dev/null)
  if [[ "$owned" == *true* ]]; then
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2> /dev/null)
    [ -n "$address" ] && break
  fi
  kill -0 "$bus" 2> /dev/null || break
  sleep 0.1
done
[ -n "$address" ] || fail "the AT-SPI bus did not start: $(cat "$work/bus.log")"

# The tests run with the offscreen platform, which has no AT-SPI bridge: this one shows
# a real window, with its accessibility on although no desktop asked for it.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state LANGUAGE=en LC_ALL=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$work/cwd"
cp "$program" "$work/cwd/long.kdf"
(cd "$work/cwd" && exec "$kindra" long.kdf) > "$work/kindra.log" 2>&1 &
app=$!

tree=${ATSPI_DUMP:-$work/tree.txt}
"$python" "$here/atspi_tree.py" --pid "$app" --dump "$tree"
status=$?
if [ "$status" -ne 0 ]; then
  [ -s "$tree" ] && { echo "the tree as it was first read:"; cat "$tree"; } >&2
  [ -s "$work/kindra.log" ] && sed 's/^/kindra: /' "$work/kindra.log" >&2
  exit "$status"
fi
kill -0 "$app" 2> /dev/null || fail "kindra ended during the test"
kill "$app"
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "kindra ended with status $status"
