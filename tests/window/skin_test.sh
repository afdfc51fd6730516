#!/usr/bin/env bash
# skin_test.sh BUILD: the skin engine the program carries, from a directory
# holding only a copy of the program and its sandbox check. The first start
# writes the engine there, hidden, and every window (MainWindow, the message
# box, UpdateWindow) is drawn in skin 88; a second start writes nothing; an
# empty or foreign file or a directory in the engine's place is never
# replaced and ends the program with the fatal error and exit code 255.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"

# A directory holding a copy of the program (with the sandbox check it runs)
# and, if given, what stands at the engine's path: "empty", "foreign" or
# "directory".
fresh_directory() {
  local directory=$work/$1
  mkdir "$directory"
  cp "$build/varnelo" "$build/varnelo-sandbox-check" "$directory/"
  case ${2:-} in
    empty) : >"$directory/SkinH_EL.dll" ;;
    foreign) printf 'not an engine\n' >"$directory/SkinH_EL.dll" ;;
    directory) mkdir "$directory/SkinH_EL.dll" ;;
  esac
  program_file=$directory/varnelo
  engine=$directory/SkinH_EL.dll
}

# Whether this file system keeps extended attributes, where the hidden mark goes.
probe=$work/probe
: >"$probe"
attributes_kept=false
setfattr -n user.probe -v 1 "$probe" 2>/dev/null && attributes_kept=true
hidden_mark() { getfattr --only-values -n user.DOSATTRIB "$1" 2>/dev/null; }

start_with_notice skin "$(setting VARNELO_VERSION)"

# First start: the engine is written, hidden, with the very bytes the program
# carries, which are the engine as built.
fresh_directory first
start_program "$log"
[[ -f $engine ]] || fail "no engine beside the program after its first start"
cmp -s "$engine" "$build/SkinH_EL.dll" || fail "the engine written differs from the one built"
if $attributes_kept; then
  [[ $(hidden_mark "$engine") == 0x2 ]] || fail "the engine is not marked hidden: '$(hidden_mark "$engine")'"
else
  echo "This file system keeps no extended attributes: the hidden mark is not checked."
fi

# MainWindow in skin 88; the address box keeps the white the program gives it.
shot=$shots/skin_main_window.png
shoot "$shot"
expect_skinned_main_window "$shot"

# The message box, skinned likewise.
main_cx=$cx main_cy=$cy
press_play
await_message_box "no message box for an empty address"
read -r cx cy _ box_h < <(client_geometry "$box")
shot=$shots/skin_message_box.png
shoot "$shot"
expect_colour "$shot" 4 $((box_h - 4)) "$(skin_colour window)" "the message box's background"
dismiss_message_box
cx=$main_cx cy=$main_cy
key_to "$main" Escape
expect_exit 0 "Esc"

# Second start: the engine there is used as it is, nothing written.
before=$(stat -c '%.9Y %i %s' "$engine")$(hidden_mark "$engine" || true)
listing=$(ls -A "$work/first")
start_program "$log"
key_to "$main" Escape
expect_exit 0 "Esc on the second start"
after=$(stat -c '%.9Y %i %s' "$engine")$(hidden_mark "$engine" || true)
[[ $before == "$after" ]] || fail "the second start changed the engine: $before -> $after"
[[ $listing == "$(ls -A "$work/first")" ]] || fail "the second start wrote a file"

# UpdateWindow, skinned too: the skin is attached before the notice is read.
publish_notice 3.0
start_program "$log"
expect_window 380 172 UpdateWindow
shot=$shots/skin_update_window.png
shoot "$shot"
expect_colour "$shot" 10 110 "$(skin_colour window)" "UpdateWindow's background"
read -r x y < <(control_point UpdateWindow 按钮1 8 6)
expect_colour "$shot" "$x" "$y" "$(skin_colour button)" "点击下载最新版's face"
key_to "$main" Escape
expect_exit 0 "Esc in UpdateWindow"

# Whatever else stands at the engine's path stays, and the start is fatal.
for thing in empty foreign directory; do
  fresh_directory "$thing" "$thing"
  before=$(ls -la --time-style=full-iso "$engine"; [[ -d $engine ]] || cat "$engine")
  start_program "$log"  # the fatal error box bears the program's title
  ((outer_w < 800)) || fail "with $thing at the engine's path the program started"
  shoot "$shots/skin_fatal_$thing.png"
  key_to "$main" Return
  expect_exit 255 "the fatal error with $thing at the engine's path"
  after=$(ls -la --time-style=full-iso "$engine"; [[ -d $engine ]] || cat "$engine")
  [[ $before == "$after" ]] || fail "the $thing at the engine's path was changed"
done
echo "PASS: skin"
