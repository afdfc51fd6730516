#!/usr/bin/env bash
# notice_test.sh BUILD: the built program against notices published on a
# server of the test's own: this build's version lets MainWindow show; a newer
# one shows only UpdateWindow, whose address can be copied but not changed and
# whose button hands it to the browser; no notice at all opens the fallback
# site first.
set -euo pipefail
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"

record_opener

# The host and version this build was configured with.
fallback=http://$(setting VARNELO_FALLBACK_HOST)
version=$(setting VARNELO_VERSION)

start_with_notice notice

# This build's version: MainWindow, and nothing opened.
"$build/varnelo-notice" "$version" "$fallback/download/v$version.exe" "$notice" >/dev/null
start_program "$log"
expect_window 800 703 MainWindow "version $version"
shoot "$shots/notice_current.png"
key_to "$main" Escape
expect_exit 0 "Esc in MainWindow"
[[ ! -e $record ]] || fail "something was opened: $(cat "$record")"

# A newer version: only UpdateWindow, centred, showing the address.
address="$fallback/download/varnelo-3.0.exe?from=notice&k=1"
"$build/varnelo-notice" 3.0 "$address" "$notice" >/dev/null
start_program "$log"
expect_centred 380 172 UpdateWindow
[[ $(window_ids Varnelo | wc -l) == 1 ]] || fail "another window shows beside UpdateWindow"
# The address can be selected and copied, and typing changes nothing.
clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }
xdotool windowactivate --sync "$main"
click_control UpdateWindow 编辑框1 150 16
xdotool key ctrl+a ctrl+c
wait_for 10 clipboard_is "$address" ||
  fail "the address could not be copied: '$(xclip -o -selection clipboard 2>/dev/null)'"
shoot "$shots/notice_update_window.png"
xdotool key End
xdotool type --delay 20 'zz'
xdotool key ctrl+a BackSpace
echo -n cleared | xclip -selection clipboard
wait_for 10 clipboard_is cleared || fail "the clipboard could not be cleared"
xdotool key ctrl+a ctrl+c
wait_for 10 clipboard_is "$address" ||
  fail "typing changed the address: '$(xclip -o -selection clipboard 2>/dev/null)'"
# The button hands the address to the browser, and the program ends.
click_control UpdateWindow 按钮1
expect_exit 0 "点击下载最新版"
wait_for 10 test -s "$record" || fail "nothing was opened"
[[ $(cat "$record") == "$address" ]] || fail "opened: $(cat "$record")"
rm -f "$record"

# No notice at all: the fallback site, then UpdateWindow with no address.
rm -f "$notice"
start_program "$log"
expect_window 380 172 UpdateWindow "no notice"
wait_for 10 test -s "$record" || fail "the fallback site was not opened"
[[ $(cat "$record") == "$fallback" ]] || fail "opened: $(cat "$record"), not $fallback"
shoot "$shots/notice_missing.png"
key_to "$main" Escape
expect_exit 0 "Esc in UpdateWindow"
[[ $(wc -l <"$record") == 1 ]] || fail "closing UpdateWindow opened: $(cat "$record")"
echo "PASS: notice"
