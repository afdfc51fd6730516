# shellcheck shell=bash
# Library for tools/compare-players.sh and the playback benchmark: Chromium
# beside the program on the same screen, the pages' reference, started and
# ended. Source it after opening.sh.

# No sandbox: it needs namespaces a test's own network may not grant. Nothing
# of Google's is asked for, and autoplay with sound is allowed as the pane
# allows it.
chromium_options=(--no-sandbox --disable-gpu --no-first-run --disable-background-networking
                  --disable-component-update --disable-sync
                  --autoplay-policy=no-user-gesture-required)

# start_chromium LOG ARGUMENTS...: Chromium with a fresh profile and these
# further arguments (its page among them), its output in LOG, in a process
# group of its own so that its helper processes end with it; sets $browser.
start_chromium() {
  local log=$1 profile
  shift
  profile=$(mktemp -d "${work:?}/chromium.XXXXXX")
  setsid chromium "${chromium_options[@]}" --user-data-dir="$profile" "$@" >"$log" 2>&1 &
  browser=$!
  STARTED_PIDS+=("$browser")
}

# end_chromium: ends the Chromium start_chromium started, helpers and all.
end_chromium() {
  kill -- "-$browser" 2>/dev/null || true
  wait_for 20 has_ended "$browser" || kill -KILL -- "-$browser" 2>/dev/null || true
}
