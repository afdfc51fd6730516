# shellcheck shell=bash
# Library for ./run, tools/, benchmarks/ and the tests: a virtual screen with a
# window manager, and what is read from it (windows, geometry, pixels).
# Source it; it defines own_network, start_display, window_id,
# client_geometry, wait_for, shoot, rmse and below, and cleans up everything
# it started when the script exits.

SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
declare -a STARTED_PIDS=()

cleanup() {
  for pid in "${STARTED_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
# said_why STATUS COMMAND: for the end of a script that failed without saying
# why (set -e ended it at a command outside any check): names the command.
# An EXIT trap calls it first, with $? and $BASH_COMMAND.
said_why() {
  (($1 == 0)) || [[ $2 == exit* ]] || echo "FAIL: ended by a failing command (status $1): $2" >&2
}
trap 'said_why $? "$BASH_COMMAND"; cleanup' EXIT
trap "exit 130" INT TERM  # so that Ctrl+C or a kill still cleans up

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# has_ended PID: the process is gone (or never was one of ours).
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# end_process PID: ends a process this script started, and waits for it.
end_process() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# wait_for SECONDS COMMAND...: retries COMMAND until it succeeds.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# own_network ARGUMENTS...: runs the calling script again, with these
# arguments, in a network namespace of its own whose loopback holds only what
# the test starts there. The program's service ports are fixed when it is
# built, and a running ./run or another test would hold them otherwise; and
# nothing the test starts can reach beyond the machine. The X sockets' folder
# is its own too: the web process's sandbox reaches the display only by the
# socket's file, and an Xvfb outside that looks for a free display number
# would otherwise replace that file with its own.
own_network() {
  [[ -z ${VARNELO_TEST_NETWORK:-} ]] || return 0
  export VARNELO_TEST_NETWORK=own
  local unshare=(unshare --net --mount)
  ((EUID == 0)) || unshare+=(--map-root-user)
  if "${unshare[@]}" ip link set lo up 2>/dev/null; then
    exec "${unshare[@]}" bash -c 'ip link set lo up && mkdir -p -m 1777 /tmp/.X11-unix &&
      mount -t tmpfs -o mode=1777 x11 /tmp/.X11-unix && exec bash "$@"' bash "$0" "$@"
  fi
  VARNELO_TEST_NETWORK=shared
  echo "No network namespace can be made here: using the machine's loopback." >&2
}

start_display() {
  # Xvfb picks a free display itself and writes its number: no races with
  # other tests or a display going down.
  local number_file
  number_file=$(mktemp)
  # -noreset: a server that resets as a probe disconnects drops the next client.
  Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp \
    3>"$number_file" >/dev/null 2>&1 &
  # shellcheck disable=SC2034  # for the sourcing script: the benchmarks count its processor time
  display_server=$!
  STARTED_PIDS+=($!)
  wait_for 10 grep -q '[0-9]' "$number_file" || fail "no virtual display could be started"
  DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY
  rm -f "$number_file"
  wait_for 10 xdpyinfo || fail "display $DISPLAY does not answer"
  local wm_log=${TMPDIR:-/tmp}/openbox${DISPLAY#:}.log
  openbox >"$wm_log" 2>&1 &
  STARTED_PIDS+=($!)
  # openbox manages the screen once it has set its supporting window.
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start: $(cat "$wm_log")"
}

# window_ids TITLE: the viewable client windows with exactly that title (xdotool's
# name search misses Chinese titles in some locales; xwininfo lists them, in
# a UTF-8 locale: in the C locale it escapes them).
window_ids() {
  # The query fails when a window goes away during it, as windows do while a
  # program starts or ends: ask again.
  local tree tries=0
  until tree=$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null); do
    ((++tries < 20)) || return 1
    sleep 0.05
  done
  # Only windows on the screen: a program may hold unmapped windows of the
  # same title for a moment while it starts (one was taken for MainWindow
  # and never settled).
  local id
  while read -r id _; do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && echo "$id"
  done < <(grep -F "\"$1\": (" <<<"$tree")
  return 0
}
window_id() { window_ids "$1" | tail -n 1; }

has_window() { [[ -n "$(window_id "$1")" ]]; }

# client_geometry ID: prints "x y width height" of the client area, absolute.
client_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# frame_extents ID: prints "left right top bottom" of the manager's frame.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

# outer_geometry ID: prints "x y width height" of the window with the
# manager's frame, absolute.
outer_geometry() {
  local x y w h fl fr ft fb
  read -r x y w h < <(client_geometry "$1")
  read -r fl fr ft fb < <(frame_extents "$1")
  echo $((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))
}

# has_focus ID: the window is the active one, which keys go to.
has_focus() { (($(xdotool getactivewindow 2>/dev/null || echo 0) == $1)); }

# focus ID: activates the window and waits until it has the keyboard focus:
# a key sent before then goes elsewhere on a busy machine. windowactivate
# --sync waits for ever for a manager that let a request go by: it is given
# a few seconds and the request made again.
focus() {
  for _ in 1 2 3; do
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 && wait_for 5 has_focus "$1" && return 0
  done
  return 1
}

# key_to ID KEY...: presses the keys once the window has the focus.
key_to() {
  focus "$1" || fail "window $1 did not take the keyboard focus"
  xdotool key "${@:2}"
}

# shoot FILE: a screenshot of the whole screen.
shoot() {
  import -window root "$1"
}

# colour_at FILE X Y: "#rrggbb" of a point of a screenshot.
colour_at() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '#%[hex:p{0,0}]' info: | tr 'A-F' 'a-f' | cut -c1-7
}

# rgb_at FILE X Y: "r g b", 0 to 255, of a point of a screenshot.
rgb_at() {
  local colour
  colour=$(colour_at "$@")
  echo $((16#${colour:1:2})) $((16#${colour:3:2})) $((16#${colour:5:2}))
}

# colour_near SEEN WANT TOLERANCE: each component of the two "#rrggbb"
# colours within TOLERANCE of the other's.
colour_near() {
  local i a b
  for i in 1 3 5; do
    a=$((16#${1:i:2})) b=$((16#${2:i:2}))
    ((a - b <= $3 && b - a <= $3)) || return 1
  done
}

# rmse A B: the normalised root-mean-square difference of two pictures.
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b) }'; }
