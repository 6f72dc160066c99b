# Sourced by the tests that show the real window under a virtual X display of their own.
#
# start_virtual_display WORK: starts Xvfb on a free display number it picks itself and
# writes to a descriptor, sets `xvfb` to the server's process and exports DISPLAY once the
# server answers. Returns 1 if it does not come up; its messages are in WORK/xvfb.log. A
# loaded machine may take some seconds to start it, so the waits are long.
start_virtual_display() {
  local work=$1 number
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2> /dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  number=$(tr -d '[:space:]' < "$work/display")
  for _ in $(seq 100); do
    if DISPLAY=:$number xdotool getdisplaygeometry > /dev/null 2>&1; then
      export DISPLAY=:$number
      return 0
    fi
    sleep 0.1
  done
  return 1
}
