# Shared by the real-window tests that drive the built program as a user
# does. Source it after display.sh, with $build set to the build folder.

# start_demo_services LOG [NOTICE]: the loopback stand-ins for the outside
# services, serving that notice file if given.
start_demo_services() {
  "$build/varnelo-demo-services" ${2:+"$2"} >"$1" 2>&1 &
  STARTED_PIDS+=($!)
  wait_for 20 grep -q '^ready' "$1" || fail "demo services did not start: $(cat "$1")"
}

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
  wait_for 10 settled "$main" || fail "the window did not settle"
  local fl fr ft fb
  read -r cx cy client_w client_h < <(client_geometry "$main")
  read -r fl fr ft fb < <(frame_extents "$main")
  outer_w=$((client_w + fl + fr))
  outer_h=$((client_h + ft + fb))
  outer_x=$((cx - fl))
  outer_y=$((cy - ft))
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
