# How a user drives the built program, for the real-window tests and ./run:
# source it after display.sh, with $build set to the build folder (the tests
# source program_test.sh, which does that and more).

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
  notice=$work/rodizareda1.txt
  [[ -z ${2:-} ]] || publish_notice "$2"
  start_demo_services "$shots/$1_demo_services.log" "$notice"
  log=$shots/$1_varnelo.log
  : >"$log"
}

# record_opener: a recording xdg-open first on PATH; each call leaves its
# arguments in $record, a line each.
record_opener() {
  mkdir -p "$work/bin"
  record=$work/xdg-open.calls
  cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
for argument in "\$@"; do printf '%s\n' "\$argument"; done >>"$record"
SCRIPT
  chmod +x "$work/bin/xdg-open"
  export PATH=$work/bin:$PATH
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

# with_home HOME: start_program will run the program with that home directory
# and the XDG directories at their defaults within it.
with_home() {
  program_file=$work/launch-with-home
  mkdir -p "$work/runtime"
  chmod 700 "$work/runtime"
  cat >"$program_file" <<SCRIPT
#!/bin/sh
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
export HOME="$1" XDG_RUNTIME_DIR="$work/runtime"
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
  STARTED_PIDS+=($program)
  wait_for 30 has_window Varnelo || fail "no window titled Varnelo"
  main=$(window_id Varnelo) || fail "the window titled Varnelo could not be found again"
  wait_for 10 settled "$main" ||
    fail "the window did not settle (frame: $(frame_extents "$main" 2>&1); client: $(client_geometry "$main" 2>&1);" \
      "the program $(kill -0 "$program" 2>/dev/null && echo runs || echo "has ended"); its log: $(tail -n 3 "$1"))"
  local fl fr ft fb
  read -r cx cy client_w client_h < <(client_geometry "$main")
  read -r fl fr ft fb < <(frame_extents "$main")
  outer_w=$((client_w + fl + fr))
  outer_h=$((client_h + ft + fb))
  outer_x=$((cx - fl))
  outer_y=$((cy - ft))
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

visible_top_windows() { xdotool search --onlyvisible --maxdepth 1 "" 2>/dev/null | wc -l; }

# pick_channel INDEX: opens 组合框1's list and picks the item by keys.
pick_channel() {
  local closed
  closed=$(visible_top_windows)
  click $((635 + 28)) $((614 + 10))
  wait_for 10 bash -c "(( \$(xdotool search --onlyvisible --maxdepth 1 '' 2>/dev/null | wc -l) > $closed ))" ||
    fail "the channel list did not open"
  xdotool mousemove $((cx + 300)) $((cy + 300))  # off the list: keys alone pick
  xdotool key Home  # the first item, whether or not the opened list starts on one
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  wait_for 10 bash -c "(( \$(xdotool search --onlyvisible --maxdepth 1 '' 2>/dev/null | wc -l) <= $closed ))" ||
    fail "the channel list did not close"
}

# type_address TEXT: replaces 编辑框1's text by typing.
type_address() {
  xdotool windowactivate --sync "$main"
  click $((57 + 200)) $((611 + 14))
  xdotool key ctrl+a BackSpace
  xdotool type --delay 15 "$1"
}

press_play() { click $((698 + 44)) $((608 + 15)); }

# expect_exit CODE HOW: the program ends by itself, with that exit code.
expect_exit() {
  local status=0
  wait_for 20 bash -c "! kill -0 $program" || fail "$2 did not end the program"
  wait "$program" || status=$?
  ((status == $1)) || fail "exit code $status after $2, not $1"
}

# pixel FILE LEFT TOP: "#rrggbb" of a point of the client area in a screenshot.
pixel() {
  convert "$1" -crop "1x1+$((cx + $2))+$((cy + $3))" +repage -depth 8 -format '#%[hex:p{0,0}]' info: |
    tr 'A-F' 'a-f' | cut -c1-7
}

# skin_colour ROLE: "#rrggbb" that skin 88, the one the program attaches at
# start, gives the role (varnelo-skin-colours names the roles).
skin_colour() { "$build/varnelo-skin-colours" "$here/../../skin/catalogue/skin88.she" "$1"; }

# expect_colour FILE LEFT TOP COLOUR WHAT: the point is that colour, give or
# take rounding.
expect_colour() {
  local seen want=$4 i a b
  seen=$(pixel "$1" "$2" "$3")
  for i in 1 3 5; do
    a=$((16#${seen:i:2})) b=$((16#${want:i:2}))
    ((a - b <= 2 && b - a <= 2)) || fail "$5 is $seen, not $want (see $1)"
  done
}
