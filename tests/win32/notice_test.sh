#!/usr/bin/env bash
# The Windows program against the notices the demo services publish, under
# wine64: a newer version shows only UpdateWindow, centred, with the
# published address, and its button hands that address to the browser (a
# recording xdg-open, which Wine's browser launcher runs) and ends the
# program; no notice at all opens the fallback site first.
# Arguments: the native build, the Windows build.
set -euo pipefail
# shellcheck source=tests/win32/windows_test.sh
source "$(dirname "$0")/windows_test.sh"

record_opener
fallback=http://$(setting VARNELO_FALLBACK_HOST)
start_with_notice notice
windows_program_in "$work/program"

# A newer version: only UpdateWindow, centred, showing the address.
address="$fallback/download/varnelo-3.0.exe?from=notice&k=1"
"$build/varnelo-notice" 3.0 "$address" "$notice" >/dev/null
start_program "$log"
await_window 380 172 UpdateWindow
read -r _ left top _ < <(probe_window 380 172)
[[ "$left $top" == "$(((SCREEN_WIDTH - 380) / 2)) $(((SCREEN_HEIGHT - 172) / 2))" ]] ||
  fail "UpdateWindow is not centred: $(probe)"
[[ $(windows_shown) == 1 ]] || fail "another window shows beside UpdateWindow: $(probe)"
[[ $(control_text 380 172 100) == "$address" ]] ||
  fail "UpdateWindow shows '$(control_text 380 172 100)', not $address"
shoot "$shots/win32_notice_update_window.png"
# The notice read as the notice server received it (the services log each
# header by name): one GET in HTTP/1.0, the user agent the server tells the
# program by, any document, nothing from a cache.
sed -n 's/^notice //p' "$shots/notice_demo_services.log" >"$work/request"
cp "$work/request" "$shots/win32_notice_request.txt"
grep -qxF "GET /rodizareda1.txt HTTP/1.0" "$work/request" || fail "no HTTP/1.0 GET: $(cat "$work/request")"
expected="header Accept: */*
header Cache-Control: no-cache
header Host: $(setting VARNELO_NOTICE_HOST)
header Pragma: no-cache
header User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"
[[ $(grep '^header ' "$work/request" | sort -u) == "$expected" ]] ||
  fail "the notice request's headers are not the expected ones: $(cat "$work/request")"
read -r cx cy < <(client_origin 380 172)
click_control UpdateWindow 按钮1
expect_exit 0 "点击下载最新版"
wait_for 20 test -s "$record" || fail "nothing was opened"
[[ $(cat "$record") == "$address" ]] || fail "opened: $(cat "$record"), not $address"
rm -f "$record"

# No notice at all: the fallback site, then UpdateWindow with no address.
rm -f "$notice"
start_program "$log"
await_window 380 172 "UpdateWindow without a notice"
wait_for 20 test -s "$record" || fail "the fallback site was not opened"
# Wine's browser launcher writes the site's address with its root path: the
# same address.
[[ $(cat "$record") == "$fallback" || $(cat "$record") == "$fallback/" ]] ||
  fail "opened: $(cat "$record"), not $fallback"
[[ -z $(control_text 380 172 100) ]] || fail "UpdateWindow shows '$(control_text 380 172 100)' without a notice"
key_to "$main" Escape
expect_exit 0 "Esc in UpdateWindow"
echo "PASS: the Windows program and the notice"
