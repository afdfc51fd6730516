# shellcheck shell=bash
# The opening of a test of the Windows program (the x86_64 twin under
# wine64): source it first, with the native build (demo services, tools) and
# the Windows build as the test's two arguments. It sets what
# tests/window/program_test.sh sets, $win_build, the wine helpers
# (scripts/wine.sh), and $shots in the Windows build; the prefix's wine
# server ends with the test.

# shellcheck source=tests/window/program_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../window/program_test.sh"
win_build=$(cd "$2" && pwd)
# shellcheck source=scripts/wine.sh
source "$scripts/wine.sh"
shots=$win_build/screenshots
mkdir -p "$shots"
trap 'said_why $? "$BASH_COMMAND"; end_wine; cleanup; chmod -R u+w "$work"; rm -rf "$work"' EXIT

# open_windows_program: the display, the demo services and the program
# from a directory of its own, up to MainWindow; cx cy are its client area's
# place (Wine draws the frame inside the X window: clicks go by the client
# origin Windows reports).
open_windows_program() {
  start_display
  start_demo_services "$work/demo_services.log"
  windows_program_in "$work/program"
  start_program "$work/varnelo.log"
  await_window 800 703 MainWindow
  read -r cx cy < <(client_origin 800 703) || fail "Windows no longer shows MainWindow"
}
