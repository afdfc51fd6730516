#!/usr/bin/env bash
# install_test.sh BUILD: `cmake --install` into a prefix of the test's own,
# the program's directory made read-only, and the program started by its
# command on PATH as a user who cannot write there: it starts skinned and
# writes nothing. The desktop entry and the icon are where a desktop looks.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"
chmod 755 "$work"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
program_dir=$(dirname "$(readlink -f "$prefix/bin/varnelo")")
[[ -x $program_dir/varnelo && -f $program_dir/SkinH_EL.dll ]] ||
  fail "the program and the engine are not side by side: $(ls -la "$program_dir")"
[[ $program_dir != "$prefix/bin" ]] || fail "the program sits in bin itself, not in a directory of its own"
desktop-file-validate "$prefix/share/applications/varnelo.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=varnelo' "$prefix/share/applications/varnelo.desktop" || fail "the entry does not start varnelo"
icon=$prefix/share/icons/hicolor/scalable/apps/varnelo.svg
rsvg-convert -w 128 -h 128 -o "$shots/install_icon.png" "$icon" || fail "the icon does not render"

chmod -R a-w "$program_dir"
listing=$(ls -la --time-style=full-iso "$program_dir")

# Root writes anywhere: the program runs as an ordinary user when the test
# has root, which the read-only directory then holds off.
run_as=()
if ((EUID == 0)); then
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  # The user reaches the display through its socket; the program needs a
  # home of its own for what the toolkit keeps.
  mkdir -m 777 "$work/home"
fi
launcher=$work/start-installed
cat >"$launcher" <<SCRIPT
#!/bin/sh
export PATH="$prefix/bin:\$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/home"
exec ${run_as[*]} varnelo
SCRIPT
chmod 755 "$launcher"
if ((EUID == 0)); then
  ! setpriv --reuid=nobody --regid=nogroup --clear-groups -- touch "$program_dir/probe" 2>/dev/null ||
    fail "the ordinary user can write the program's directory"
fi

start_display
start_demo_services "$shots/install_demo_services.log"
log=$shots/install_varnelo.log
: >"$log"
program_file=$launcher
start_program "$log"
expect_window 800 703 "MainWindow: $(cat "$log")"
shot=$shots/install_main_window.png
shoot "$shot"
expect_colour "$shot" 20 660 "$(skin_colour window)" \
  "the installed program's window"
# The pane works for that user: a channel's page loads and plays.
play_through 2 "https://www.example.com/v/1.html"
wait_for 30 grep -q "^channel 2 report event=playing" "$shots/install_demo_services.log" ||
  fail "the installed program's pane did not play: $(cat "$log")"
shoot "$shots/install_play.png"
key_to "$main" Escape
expect_exit 0 Esc
[[ $listing == "$(ls -la --time-style=full-iso "$program_dir")" ]] ||
  fail "the program's directory changed: $(ls -la "$program_dir")"
echo "PASS: install"
