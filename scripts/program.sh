# shellcheck shell=bash
# Library for ./run, tools/, benchmarks/ and the tests: the built program
# driven as a user drives it, its controls clicked by name, and its services.
# Source it after display.sh, with $build set to the build folder (scripts
# that drive the program source opening.sh, which does that and more).
: "${build:?program.sh drives the program built in \$build}"

# setting NAME: what this build was configured with, from its generated
# headers: a service's host, or the program's VARNELO_VERSION.
setting() { sed -n "s/^#define $1 \"\(.*\)\"$/\1/p" "$build"/generated/*/*.h; }

# start_demo_services LOG [NOTICE]: the loopback stand-ins for the outside
# services, serving that notice file if given.
start_demo_services() {
  "$build/varnelo-demo-services" ${2:+"$2"} >"$1" 2>&1 &
  STARTED_PIDS+=($!)
  wait_for 20 grep -q '^ready' "$1" || fail "demo services did not start: $(cat "$1")"
}

# no_sound_device: no sound server can be reached and ALSA knows no device,
# as on a machine without one; the pane still plays the picture.
no_sound_device() {
  export PULSE_SERVER=unix:/nonexistent/pulse PIPEWIRE_REMOTE=/nonexistent/pipewire
  export ALSA_CONFIG_PATH=/dev/null
}

# start_with_notice NAME [VERSION]: the display, and the demo services
# serving the notice file $notice, published with VERSION when given; the
# services' log and the program's ($log, emptied) are named after NAME.
start_with_notice() {
  start_display
  notice=${work:?}/rodizareda1.txt
  [[ -z ${2:-} ]] || publish_notice "$2"
  start_demo_services "${shots:?}/$1_demo_services.log" "$notice"
  log=$shots/$1_varnelo.log
  : >"$log"
}

# record_opener: the recording xdg-open (opener/xdg-open) first on PATH;
# what it is asked to open goes to $record, an argument a line.
record_opener() {
  record=$work/opened
  export VARNELO_OPENED=$record PATH=${scripts:?}/opener:$PATH
}

# in_own_session PROGRAM: start_program will start PROGRAM in a session of
# its own, which its browser engine's processes share: what is left of it is
# what is left in that session. setsid execs in place (the program is no
# group leader when started in the background), so $program is the session.
in_own_session() {
  program_file=$work/launch
  printf '#!/bin/sh\nexec setsid "%s"\n' "$1" >"$program_file"
  chmod +x "$program_file"
}

# with_home HOME [RUNTIME_DIR]: start_program will run the program with that
# home directory, the XDG directories at their defaults within it, and a
# runtime directory of the test's own, or RUNTIME_DIR; none if that is empty
# (a login with no session manager).
with_home() {
  local runtime=${2-$work/runtime}
  program_file=$work/launch-with-home
  if [[ -n $runtime ]]; then
    mkdir -p "$runtime"
    chmod 700 "$runtime"
  fi
  cat >"$program_file" <<SCRIPT
#!/bin/sh
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
export HOME="$1"${runtime:+ XDG_RUNTIME_DIR="$runtime"}
exec "$build/varnelo"
SCRIPT
  chmod 755 "$program_file"
}

# process_tree ROOT: ROOT and every living process descended from it.
process_tree() {
  local pids=("$1") i
  for ((i = 0; i < ${#pids[@]}; ++i)); do
    # shellcheck disable=SC2207  # pids are words
    pids+=($(pgrep -P "${pids[i]}" || true))
  done
  echo "${pids[@]}"
}

# session_processes SID: "pid name" of each live process in the session; the
# dead ones only wait for init to collect them.
session_processes() { ps -e -o pid=,sid=,stat=,comm= | awk -v s="$1" '$2 == s && $3 !~ /^Z/ {print $1, $4}'; }
session_empty() { [[ -z $(session_processes "$1") ]]; }

# publish_notice VERSION: the notice names that version.
publish_notice() { "$build/varnelo-notice" "$1" "http://127.0.0.1/download/v$1.exe" "$notice" >/dev/null; }

# settled ID: the window manager has framed the window and it stays put.
settled() {
  [[ $(frame_extents "$1") =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || return 1
  local before after
  before=$(client_geometry "$1")
  sleep 0.2
  after=$(client_geometry "$1")
  [[ $before == "$after" ]]
}

# start_program LOG: starts the program ($program_file, the built one unless
# set) and waits for MainWindow; sets program, main (its window), cx cy
# client_w client_h (its client area) and outer_x outer_y outer_w outer_h (its
# frame).
start_program() {
  "${program_file:-$build/varnelo}" >>"$1" 2>&1 &
  program=$!
  STARTED_PIDS+=("$program")
  wait_for 30 has_window Varnelo || fail "no window titled Varnelo"
  main=$(window_id Varnelo) || fail "the window titled Varnelo could not be found again"
  wait_for 10 settled "$main" ||
    fail "the window did not settle (frame: $(frame_extents "$main" 2>&1); client: $(client_geometry "$main" 2>&1);" \
      "the program $(kill -0 "$program" 2>/dev/null && echo runs || echo "has ended"); its log: $(tail -n 3 "$1"))"
  # shellcheck disable=SC2034  # client_* and outer_* are for the scripts that drive the program
  {
    read -r cx cy client_w client_h < <(client_geometry "$main")
    read -r outer_x outer_y outer_w outer_h < <(outer_geometry "$main")
  }
}

# open_on_channels NAME: the display, the demo services (their log: $log)
# and the program (its log: $shots/NAME.varnelo.log), as a test of what the
# pane does with a channel's page opens.
open_on_channels() {
  log=$shots/$1.demo_services.log
  start_display
  start_demo_services "$log"
  : >"$shots/$1.varnelo.log"
  start_program "$shots/$1.varnelo.log"
}

# click LEFT TOP: a point of the client area, as the definitions place things.
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; }

# control_rect WINDOW CONTROL: "left top width height" of a control of the
# program's window (MainWindow, HelpWindow, UpdateWindow) in its client area,
# as the window's definition places it.
control_rect() {
  "$build/varnelo-control-place" "$1" "$2" || fail "no place for $1's $2"
}

# control_point WINDOW CONTROL [DX DY]: "x y" in the window's client area of
# the control's centre, or of the point DX DY from its top left corner.
control_point() {
  local left top width height
  read -r left top width height < <(control_rect "$1" "$2")
  [[ -n $height ]] || fail "no place for $1's $2"
  echo $((left + ${3:-$((width / 2))})) $((top + ${4:-$((height / 2))}))
}

# click_control WINDOW CONTROL [DX DY]: clicks the control (its centre, or
# DX DY from its top left corner). HelpWindow's client area is at $hx $hy;
# MainWindow's or UpdateWindow's, the window start_program found, at $cx $cy.
click_control() {
  local x y
  read -r x y < <(control_point "$@")
  [[ -n $y ]] || fail "no place for $1's $2"
  case $1 in
    HelpWindow) xdotool mousemove $((${hx:?HelpWindow is not open} + x)) $((${hy:?} + y)) click 1 ;;
    *) click "$x" "$y" ;;
  esac
}

# click_page X Y: a point of the page in MainWindow's browser pane.
click_page() { click_control MainWindow 超文本浏览框1 "$1" "$2"; }

# click_caption_button ID close|maximise: the window manager's button on the
# window's frame, where openbox draws it in the tests' theme: the close box 9
# pixels in from the frame's right edge, the maximise button 25, both 9 down.
click_caption_button() {
  local x y w from_right
  case $2 in
    close) from_right=9 ;;
    maximise) from_right=25 ;;
    *) fail "no caption button $2" ;;
  esac
  read -r x y w _ < <(outer_geometry "$1")
  xdotool mousemove $((x + w - from_right)) $((y + 9)) click 1
}

# top_windows: how many top-level windows are on the screen (an opened
# drop-down list is one).
top_windows() { xdotool search --onlyvisible --maxdepth 1 "" 2>/dev/null | wc -l; }
top_windows_more_than() { (($(top_windows) > $1)); }
top_windows_at_most() { (($(top_windows) <= $1)); }

# pick_channel INDEX: opens 组合框1's list and picks the item by keys.
pick_channel() {
  local closed
  closed=$(top_windows)
  click_control MainWindow 组合框1
  wait_for 10 top_windows_more_than "$closed" || fail "the channel list did not open"
  xdotool mousemove $((cx + 300)) $((cy + 300))  # off the list: keys alone pick
  xdotool key Home  # the first item, whether or not the opened list starts on one
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  wait_for 10 top_windows_at_most "$closed" || fail "the channel list did not close"
}

# type_address TEXT: replaces 编辑框1's text by typing.
type_address() {
  xdotool windowactivate --sync "$main"
  click_control MainWindow 编辑框1 200 14
  xdotool key ctrl+a BackSpace
  xdotool type --delay 15 "$1"
}

press_play() { click_control MainWindow 按钮1; }

# play_through CHANNEL ADDRESS: types the address, picks "通道CHANNEL" and
# presses 开始播放.
play_through() {
  type_address "$2"
  pick_channel $(($1 - 1))
  press_play
}

# The program's message box, titled "信息：".
message_box() { has_window "信息："; }
no_message_box() { ! message_box; }

# await_message_box WHY: waits for the message box to show (failing with WHY
# when it does not), settle and take the keyboard focus; sets $box.
await_message_box() {
  wait_for 10 message_box || fail "$1"
  box=$(window_id "信息：")
  wait_for 10 settled "$box" || fail "the message box did not settle"
  wait_for 10 has_focus "$box" || fail "the message box has no focus"
}

# dismiss_message_box: Return in the message box, which goes.
dismiss_message_box() {
  xdotool key Return
  wait_for 10 no_message_box || fail "the message box stayed"
}
