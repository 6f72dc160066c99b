#!/usr/bin/env bash
# A whole task in the real window with the keyboard alone, under a virtual X display of
# its own: open a program (Ctrl+O, its name, Enter), check it (F7), run it (F5), walk it
# to its end (F8), find a line of the log (Ctrl+F), save the log (Ctrl+Shift+S, a name,
# Enter), open and close the Trace (F6, Esc) and Flowchart (F9, Ctrl+W) windows. No
# pointer is moved or clicked: the window gets the keyboard by X's input focus. The
# results are checked by files (the saved log is the expected log to the byte, the
# program file is as it was, no recovery copy says the program changed) and by the
# windows' names.
#
# Usage: keyboard_task.sh KINDRA PROGRAM EXPECTED_LOG PRESSES
#   PRESSES: how many F8 presses walk PROGRAM to its end.
# Needs Xvfb and xdotool (Debian: xvfb xdotool). Without them it is skipped (77), but
# where CI=true it fails, since CI installs them.
set -u
kindra=$(realpath "$1") program=$(realpath "$2") expected_log=$(realpath "$3") presses=$4

for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "keyboard_task: $tool is missing (Debian: apt-get install xvfb xdotool)"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d)
xvfb= app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2> /dev/null && wait "$app" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Also from inside $(...): the message goes to standard error, and the caller's
# "|| exit 1" ends the script.
fail() {
  echo "FAIL: $*" >&2
  # KEEP_SHOT=FILE.png keeps a picture of the screen at the failure (ImageMagick's import).
  [ -n "${KEEP_SHOT:-}" ] && [ -n "${DISPLAY:-}" ] && import -window root "$KEEP_SHOT" 2> /dev/null
  [ -s "$work/kindra.log" ] && sed 's/^/kindra: /' "$work/kindra.log" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "windows on the display:" >&2
    for window in $(xdotool search --name . 2> /dev/null); do
      echo "  $(xdotool getwindowname "$window" 2> /dev/null)" >&2
    done
  fi
  exit 1
}

# A display of its own.
. "$(dirname "$(realpath "$0")")/virtual_display.sh"
start_virtual_display "$work" || fail "no virtual display could be started: $(cat "$work/xvfb.log")"
# The tests run with the offscreen platform; this one shows a real window.
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state LANGUAGE=en LC_ALL=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$work/cwd"
cp "$program" "$work/task.kdf"

# wait_for NAME [gone]: until a visible window of that name is there (or gone), 20 s.
wait_for() {
  local name=$1 gone=${2:-}
  for _ in $(seq 200); do
    local found
    found=$(xdotool search --onlyvisible --name "^$name\$" 2> /dev/null | head -1)
    if [ -z "$gone" ] && [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    [ -n "$gone" ] && [ -z "$found" ] && return 0
    kill -0 "$app" 2> /dev/null || fail "kindra ended while waiting for the window \"$name\""
    sleep 0.1
  done
  if [ -z "$gone" ]; then fail "no window \"$name\" within 20 s"; else fail "the window \"$name\" is still open after 20 s"; fi
}
# keys KEY...: pressed one after the other into the window with the keyboard.
keys() {
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.1
  done
}
type_text() { xdotool type --delay 10 "$1"; }
# Gives the keyboard to the window: X's input focus, no pointer.
# Waits until X says the window has it, then a moment for Qt to make the window active.
focus() {
  for _ in $(seq 50); do
    xdotool windowfocus "$1" 2> /dev/null
    [ "$(xdotool getwindowfocus 2> /dev/null)" = "$1" ] && break
    sleep 0.1
  done
  [ "$(xdotool getwindowfocus 2> /dev/null)" = "$1" ] || fail "the window $1 does not take the keyboard"
  sleep 0.3
}
# open_window KEY NAME: presses KEY until a window NAME shows (a key pressed while the
# window manager-less display hands the keyboard over can be lost), three times at most.
open_window() {
  for _ in 1 2 3; do
    keys "$1"
    for _ in $(seq 30); do
      found=$(xdotool search --onlyvisible --name "^$2\$" 2> /dev/null | head -1)
      [ -n "$found" ] && echo "$found" && return 0
      sleep 0.1
    done
  done
  fail "no window \"$2\" after three presses of $1"
}
# close_window KEY NAME WINDOW: presses KEY in the window until it is gone, three times
# at most.
close_window() {
  for _ in 1 2 3; do
    focus "$3"
    keys "$1"
    for _ in $(seq 30); do
      [ -z "$(xdotool search --onlyvisible --name "^$2\$" 2> /dev/null)" ] && return 0
      sleep 0.1
    done
  done
  fail "the window \"$2\" is still open after three presses of $1"
}
# Waits until the file exists and keeps its size for a moment.
wait_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && break
    sleep 0.1
  done
  [ -s "$1" ] || fail "$2"
}

(cd "$work/cwd" && exec "$kindra") > "$work/kindra.log" 2>&1 &
app=$!
main=$(wait_for Kindra) || exit 1
focus "$main"

# Open: the file dialog, the program's name, Enter.
dialog=$(open_window ctrl+o Open) || exit 1
focus "$dialog"
type_text "$work/task.kdf"
keys Return
wait_for Open gone
focus "$main"

# Check, run, and walk to the end: the walk's last press closes it.
keys F7
sleep 0.5
keys F5
sleep 1
# One press at a time, each given the time to draw the walk's step, also on a busy
# machine: presses close together arrive as a held key's repeats, which the walk does
# not take.
for _ in $(seq "$presses"); do
  keys F8
  sleep 0.5
done
sleep 0.3

# Find a line of the log: the text goes into the find bar, never into the program.
keys ctrl+f
type_text "END OF PROGRAM BODY"
keys Return Escape
sleep 0.2

# Save the log.
dialog=$(open_window ctrl+shift+s "Save As") || exit 1
focus "$dialog"
type_text "$work/saved.li"
keys Return
wait_for "Save As" gone
wait_file "$work/saved.li" "the log was not saved as saved.li"
focus "$main"

# The Trace window opens and Esc closes it; the Flowchart window, and Ctrl+W.
trace=$(open_window F6 Trace) || exit 1
close_window Escape Trace "$trace"
focus "$main"
flowchart=$(open_window F9 Flowchart) || exit 1
close_window ctrl+w Flowchart "$flowchart"

# KEEP_SAVED=FILE keeps the saved log, to make the expected one anew after a change of the log.
[ -n "${KEEP_SAVED:-}" ] && cp "$work/saved.li" "$KEEP_SAVED"
cmp -s "$expected_log" "$work/saved.li" ||
  fail "the saved log differs from $expected_log:
$(diff <(tr -d '\r' < "$expected_log") <(tr -d '\r' < "$work/saved.li") | head -20)"
cmp -s "$program" "$work/task.kdf" || fail "the program file changed"
# A recovery copy is written a moment after the program changes: none must be there.
sleep 1.5
copies=$(find "$XDG_STATE_HOME" -type f 2> /dev/null | wc -l)
[ "$copies" -eq 0 ] || fail "the program in the window was changed by a key (a recovery copy is there)"
xdotool search --onlyvisible --name '^Kindra$' > /dev/null || fail "the main window is gone"

# The end: a changed-nothing window closes without a question.
kill "$app"
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "kindra ended with status $status"
echo "PASS: the whole task by keys"
