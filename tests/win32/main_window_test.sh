#!/usr/bin/env bash
# The Windows program (the x86_64 twin) under wine64: MainWindow opens
# centred on the screen at its outer size, every control at its
# definition's place and size, and Esc ends the program with exit code 0.
# Arguments: the native build (demo services, tools), the Windows build.
set -euo pipefail
# shellcheck source=tests/win32/windows_test.sh
source "$(dirname "$0")/windows_test.sh"

open_windows_program
shoot "$shots/win32_main_window.png"

windows=$(probe_window 800 703)
read -r _ left top width height _ < <(grep '^window ' <<<"$windows") || fail "the probe found no MainWindow"
# Centred by integer division of the screen's free space.
expected="$(((SCREEN_WIDTH - 800) / 2)) $(((SCREEN_HEIGHT - 703) / 2)) 800 703"
[[ "$left $top $width $height" == "$expected" ]] ||
  fail "MainWindow is at $left $top, ${width}x$height, not at $expected: $windows"

# Controls are numbered from 100 in the definition's order.
index=0
while read -r name place; do
  id=$((100 + index++))
  seen=$(awk -v id="$id" '$1 == "control" && $2 == id {print $3, $4, $5, $6}' <<<"$windows")
  [[ $seen == "$place" ]] || fail "$name is at ${seen:-nowhere}, not at $place"
done < <("$build/varnelo-control-place" MainWindow)
((index == 11)) || fail "MainWindow's definition lists $index controls, not 11"
hidden=$(awk '$1 == "control" && $7 == 0 {print $2}' <<<"$windows")
[[ $hidden == 100 ]] || fail "the hidden controls are ${hidden:-none}, not 按钮3 (100) alone"

key_to "$main" Escape
expect_exit 0 "Esc in MainWindow"
echo "PASS: the Windows program's main window"
