#!/usr/bin/env bash
# The skin engine the Windows program carries, under wine64, from a
# directory holding only a copy of the program: the first start writes the
# engine there, hidden, byte for byte the one built, and MainWindow is drawn
# in skin 88; a second start writes nothing; a foreign file in the engine's
# place is kept and ends the program with the fatal error (exit code 255).
# Arguments: the native build, the Windows build.
set -euo pipefail
# shellcheck source=tests/win32/windows_test.sh
source "$(dirname "$0")/windows_test.sh"
hidden_mark() { getfattr --only-values -n user.DOSATTRIB "$1" 2>/dev/null; }

start_display
start_demo_services "$work/demo_services.log"

windows_program_in "$work/first"
engine=$work/first/SkinH_EL.dll
start_program "$work/varnelo.log"
[[ -f $engine ]] || fail "no engine beside the program after its first start"
cmp -s "$engine" "$win_build/SkinH_EL.dll" || fail "the engine written differs from the one built"
# Wine keeps the hidden attribute where the desktop host does (0x2; Wine may
# add the archive bit, 0x20, which a new file has on Windows).
[[ $(hidden_mark "$engine") =~ ^0x(2|22)$ ]] || fail "the engine is not marked hidden: '$(hidden_mark "$engine")'"
await_window 800 703 MainWindow
read -r cx cy < <(client_origin 800 703)
shot=$shots/win32_skin_main_window.png
shoot "$shot"
expect_skinned_main_window "$shot"
key_to "$main" Escape
expect_exit 0 "Esc in MainWindow"

# The second start finds the engine and writes nothing.
before=$(stat -c '%i %Y %Z' "$engine")
start_program "$work/varnelo.log"
key_to "$main" Escape
expect_exit 0 "Esc in MainWindow, second start"
[[ $(stat -c '%i %Y %Z' "$engine") == "$before" ]] || fail "the second start wrote the engine again"

# A foreign file in the engine's place: kept, and the program cannot go on.
windows_program_in "$work/foreign"
printf 'not an engine\n' >"$work/foreign/SkinH_EL.dll"
"$program_file" >>"$work/varnelo.log" 2>&1 &
program=$!
STARTED_PIDS+=("$program")
wait_for 30 has_window Varnelo || fail "no fatal error box"
shoot "$shots/win32_skin_foreign.png"
[[ $(windows_shown) == 0 ]] || fail "a window of the program shows beside the fatal error"
key_to "$(window_id Varnelo)" Return
expect_exit 255 "the fatal error box"
[[ $(cat "$work/foreign/SkinH_EL.dll") == "not an engine" ]] || fail "the foreign file was replaced"
echo "PASS: the Windows program's skin engine"
