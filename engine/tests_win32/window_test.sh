#!/usr/bin/env bash
# window_test.sh CASE BUILD NATIVE_BUILD SOURCE TEST_EXE: runs the engine's
# window test (skin_engine_window_test.cpp) under wine64 on a virtual screen
# with openbox, and keeps a screenshot of what it checked in
# BUILD/screenshots/. The Wine prefix is BUILD/wineprefix, made by
# tests/win32/wine_prefix.sh; this test ends that prefix's wineserver when done, so that
# the next test's Wine meets its own screen.
set -euo pipefail
case_name=$1 build=$2 native=$3 source=$4 test_exe=$5
# shellcheck source=scripts/display.sh
source "$source/scripts/display.sh"
own_network "$@"

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -f $WINEPREFIX/system.reg ]] || fail "no Wine prefix at $WINEPREFIX: run the WinePrefix test"
# shellcheck disable=SC2317  # called by the EXIT trap
end_wine() { wineserver -k 2>/dev/null || true; }
trap 'said_why $? "$BASH_COMMAND"; end_wine; cleanup' EXIT

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
colours() {
  "$native/varnelo-skin-colours" "$1" window window-text button button-hover button-pressed \
    button-disabled entry combo scroll-trough scroll-slider | paste -sd,
}
skin_a=$source/skin/catalogue/skin88.she
skin_b=$source/skin/catalogue/skin01.she
sync=$(mktemp -d "$build/engine-window-test.XXXXXX")
mkdir -p "$build/screenshots"
shot=$build/screenshots/win-engine-$case_name.png

start_display
wine "$test_exe" "$(windows_path "$build/SkinH_EL.dll")" "$case_name" \
  "$(windows_path "$skin_a")" "$(windows_path "$skin_b")" "$(colours "$skin_a")" "$(colours "$skin_b")" \
  "$(windows_path "$sync")" &
program=$!
STARTED_PIDS+=("$program")
# shellcheck disable=SC2317  # called by wait_for
ready() { [[ -f $sync/ready ]] || has_ended "$program"; }
wait_for 240 ready || fail "the test program neither finished its checks nor ended"
if [[ -f $sync/ready ]]; then
  shoot "$shot"
  touch "$sync/shot"
  echo "screenshot: $shot"
fi
status=0
wait "$program" || status=$?
rm -rf "$sync"
exit "$status"
