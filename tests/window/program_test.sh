# shellcheck shell=bash
# The opening of a real-window test that drives the built program, and the
# checks only the tests make: source it first, with the build folder as the
# test's first argument (scripts/opening.sh says what it sets).

# shellcheck source=scripts/opening.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/opening.sh"

# expect_exit CODE HOW: the program ends by itself, with that exit code.
expect_exit() {
  local status=0
  wait_for 20 has_ended "$program" || fail "$2 did not end the program"
  wait "$program" || status=$?
  ((status == $1)) || fail "exit code $status after $2, not $1"
}

# web_process: the pid of the program's last web process of the engine's
# (the one of the page it shows); fails the test where there is none.
web_process() {
  local pid web=
  for pid in $(process_tree "$program"); do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == WebKitWebProces* ]] && web=$pid
  done
  [[ -n $web ]] || fail "no web process under the program: $(process_tree "$program")"
  echo "$web"
}

# pixel FILE LEFT TOP: "#rrggbb" of a point of the client area in a screenshot.
pixel() { colour_at "$1" $((cx + $2)) $((cy + $3)); }

# skin_colour ROLE: "#rrggbb" that skin 88, the one the program attaches at
# start, gives the role (varnelo-skin-colours names the roles).
skin_colour() { "$build/varnelo-skin-colours" "$source_dir/skin/catalogue/skin88.she" "$1"; }

# expect_colour FILE LEFT TOP COLOUR WHAT: the point is that colour, give or
# take rounding.
expect_colour() {
  local seen
  seen=$(pixel "$1" "$2" "$3")
  colour_near "$seen" "$4" 2 || fail "$5 is $seen, not $4 (see $1)"
}

# expect_skinned_main_window FILE: the screenshot shows MainWindow (its client
# area at $cx $cy) in skin 88: its background and 开始播放's face in the
# skin's colours, the address box in the white the program gives it.
expect_skinned_main_window() {
  local x y
  expect_colour "$1" 20 660 "$(skin_colour window)" "MainWindow's background"
  read -r x y < <(control_point MainWindow 按钮1 8 6)
  expect_colour "$1" "$x" "$y" "$(skin_colour button)" "开始播放's face"
  read -r x y < <(control_point MainWindow 编辑框1 400 8)
  expect_colour "$1" "$x" "$y" "#ffffff" "the address box"
}

# expect_window WIDTH HEIGHT NAME [WHEN]: the window start_program found is
# NAME, by its outer size.
expect_window() {
  ((outer_w == $1 && outer_h == $2)) || fail "${4:+$4: }a ${outer_w}x${outer_h} window, not $3"
}

# expect_centred WIDTH HEIGHT NAME [ID]: the window (the one start_program
# found unless given) has that outer size, centred on the screen.
expect_centred() {
  local x y w h
  read -r x y w h < <(outer_geometry "${4:-$main}")
  echo "$3: outer ${w}x$h+$x+$y"
  ((w == $1 && h == $2)) || fail "$3's outer size is ${w}x$h, not $1x$2"
  ((x == (SCREEN_WIDTH - $1) / 2 && y == (SCREEN_HEIGHT - $2) / 2)) || fail "$3 at $x,$y, not centred"
}
