#!/usr/bin/env bash
# Makes the README's pictures anew from the real window, driven by keys under a virtual
# X display, so that they show today's window:
#   docs/screenshot.png     the window after Execute of examples/countdown.kdf
#   docs/learner-view.png   a step walk after a syntax check, with a mark and the arrow
#   docs/flowchart.png      the Flowchart window beside the main window during a walk
#   docs/run-slowly.png     Run slowly paused past a breakpoint, the Flowchart window beside
#
#   scripts/screenshots.sh [BUILD-FOLDER]     (default: build)
#
# Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). Runs
# with settings and state folders of its own, so the user's are never read or changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build}
kindra="$root/$build/app/kindra"
[ -x "$kindra" ] || { echo "screenshots.sh: $kindra is not built (cmake --build $build)" >&2; exit 2; }
for tool in Xvfb xdotool import; do
  command -v "$tool" > /dev/null || {
    echo "screenshots.sh: $tool is missing; as root: apt-get install --no-install-recommends xvfb xdotool imagemagick" >&2
    exit 2
  }
done

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config LANGUAGE=en LC_ALL=C.UTF-8
mkdir -p "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"
sleep 1

# Starts kindra on a file in the work folder and waits for its window.
start() {
  (cd "$work" && exec "$kindra" "$1") > /dev/null 2>&1 &
  app=$!
  for _ in $(seq 50); do
    window=$(xdotool search --name '^Kindra$' 2> /dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "screenshots.sh: the window did not come up" >&2; exit 1; }
  sleep 1.5
  # A click into the input pane gives the window the keyboard (there is no window manager).
  xdotool mousemove --window "$window" 150 200 click 1
  sleep 0.3
}
stop() {
  kill "$app" 2> /dev/null || true
  wait "$app" 2> /dev/null || true
  app=
}
keys() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
}

# The main window and the Flowchart window side by side, as they stand on the screen,
# into the picture $1.
side_by_side() {
  flowchart=$(xdotool search --name '^Flowchart$' 2> /dev/null | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/main_/')"
  eval "$(xdotool getwindowgeometry --shell "$flowchart" | sed 's/^/chart_/')"
  left=$(( main_X < chart_X ? main_X : chart_X ))
  top=$(( main_Y < chart_Y ? main_Y : chart_Y ))
  right=$(( main_X + main_WIDTH > chart_X + chart_WIDTH ? main_X + main_WIDTH : chart_X + chart_WIDTH ))
  bottom=$(( main_Y + main_HEIGHT > chart_Y + chart_HEIGHT ? main_Y + main_HEIGHT : chart_Y + chart_HEIGHT ))
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$1"
}

cp examples/countdown.kdf examples/loop-and-if.kdf "$work/"
printf '%s\r\n' var a,b:dint begin a:=5 'b:=a*3' if 'b>10' then a:=a-1 else 'a := 0' end. '' a:=99 \
  > "$work/learner.kdf"

start countdown.kdf
keys F5
sleep 1
import -window "$window" docs/screenshot.png
stop

start learner.kdf
keys F7 F8 F8 F8 F8 F8
import -window "$window" docs/learner-view.png
stop

start loop-and-if.kdf
keys F8 F8 F8 F8 F8 F8 F9
sleep 1.5
side_by_side docs/flowchart.png
stop

# Run slowly, paused in the loop past a breakpoint (line 6), with another on line 14;
# the Flowchart window marks both.
start loop-and-if.kdf
keys ctrl+Home Down Down Down Down Down Down F2 Down Down Down Down Down Down Down Down F2 ctrl+F5 ctrl+F8
sleep 0.8
keys ctrl+F8 F9
sleep 1.5
side_by_side docs/run-slowly.png
stop
echo "docs/screenshot.png, docs/learner-view.png, docs/flowchart.png, docs/run-slowly.png made"
