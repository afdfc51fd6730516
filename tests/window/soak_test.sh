#!/usr/bin/env bash
# soak_test.sh BUILD [MAIN_RUNS UPDATE_RUNS]: starts and closes the built
# program over and over, from a directory holding only a copy of it and of
# the sandbox check it runs: 50 times to MainWindow (a notice of this
# build's version), then 20 times to UpdateWindow (a "3.0" notice), closing
# the window by Esc, Alt+F4 and the close box in turn. Every run ends with
# exit code 0 and leaves no process of its own or of the browser engine
# behind; the skin engine the first start writes beside the program is never
# written again.
set -euo pipefail
main_runs=${2:-50}
update_runs=${3:-20}
# shellcheck source=tests/window/program_test.sh
source "$(dirname "$0")/program_test.sh"

# Nothing here is to open anything; a recording xdg-open would show it.
record_opener

# Each run starts the program in a session of its own: what is left of a run
# is what is left in its session, whatever else runs on the machine.
mkdir "$work/program"
cp "$build/varnelo" "$build/varnelo-sandbox-check" "$work/program/"
engine=$work/program/SkinH_EL.dll
in_own_session "$work/program/varnelo"
session_runs() { session_processes "$1" | grep -q " $2"; }

# A failing run keeps a picture of the screen as it was.
fail_run() {
  timeout 20 import -window root "$shots/soak_failure.png" || true
  fail "run $runs: $*"
}

engine_state() { stat -c '%i %.9Y %.9Z %s' "$engine"; }

start_with_notice soak "$(setting VARNELO_VERSION)"
services=("${STARTED_PIDS[@]}")

close_ways=(Escape alt+F4 "the close box")
runs=0
repeated=0
# run WIDTH HEIGHT NAME SHOT: one start and close; SHOT, when given, is where
# the window is photographed.
run() {
  local width=$1 height=$2 name=$3 shot=${4:-} how=${close_ways[runs % 3]}
  runs=$((runs + 1))
  start_program "$log"
  ((outer_w == width && outer_h == height)) || fail_run "a ${outer_w}x${outer_h} window, not $name"
  [[ $(ps -o sid= -p "$program" | tr -d ' ') == "$program" ]] || fail_run "the program has no session of its own"
  if ((runs == 1)); then
    # The session check sees the engine's processes, or it would prove nothing.
    wait_for 20 session_runs "$program" WebKitWebProc || fail_run "no browser process in the program's session"
    wait_for 20 session_runs "$program" WebKitNetwork || fail_run "no network process in the program's session"
    [[ -f $engine ]] || fail_run "the first start wrote no engine beside the program"
    cmp -s "$engine" "$build/SkinH_EL.dll" || fail_run "the engine written differs from the one built"
    engine_before=$(engine_state)
    listing=$(ls -A "$work/program")
  fi
  [[ -z $shot ]] || shoot "$shot"
  focus "$main" || fail_run "$name could not be activated"
  # A key can reach the window before the focus does on a busy machine; one
  # that went nowhere is sent again, and each such run is counted.
  local attempt
  for attempt in 1 2 3 4; do
    ((attempt == 1)) || { repeated=$((repeated + 1)); focus "$main" || true; }
    if [[ $how == "the close box" ]]; then
      click_caption_button "$main" close
    else
      xdotool key "$how"
    fi
    wait_for 5 has_ended "$program" && break
  done
  local status=0
  has_ended "$program" || fail_run "$how did not end $name"
  wait "$program" || status=$?
  STARTED_PIDS=("${services[@]}")  # its id may be another process's by the end
  ((status == 0)) || fail_run "exit code $status after $how in $name"
  wait_for 10 session_empty "$program" ||
    fail_run "left behind: $(session_processes "$program" | tr '\n' ' ')"
  [[ $(engine_state) == "$engine_before" ]] || fail_run "it changed the engine: $engine_before -> $(engine_state)"
  cmp -s "$engine" "$build/SkinH_EL.dll" || fail_run "it changed the engine's bytes"
  [[ $(ls -A "$work/program") == "$listing" ]] || fail_run "it wrote beside the program: $(ls -A "$work/program")"
}

# run_times COUNT WIDTH HEIGHT NAME SHOT: COUNT runs, the last photographed.
run_times() {
  local i
  for ((i = 1; i <= $1; ++i)); do
    if ((i < $1)); then run "$2" "$3" "$4"; else run "$2" "$3" "$4" "$5"; fi
  done
}
started=$SECONDS
run_times "$main_runs" 800 703 MainWindow "$shots/soak_main_window.png"
publish_notice 3.0
run_times "$update_runs" 380 172 UpdateWindow "$shots/soak_update_window.png"
[[ ! -e $record ]] || fail "something was opened: $(cat "$record")"
echo "PASS: soak, $runs starts and closes in $((SECONDS - started)) s; $repeated closes sent again"
