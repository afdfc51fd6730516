#!/usr/bin/env bash
# release_script_test.sh SOURCE: ./release refuses, with exit code 1 and a
# message saying why, before building anything, a release whose service hosts
# are missing or still the loopback demo defaults.
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

defaults=(VARNELO_CHANNEL1_HOST=127.0.0.1:18491 VARNELO_CHANNEL2_HOST=127.0.0.1:18492
          VARNELO_CHANNEL3_HOST=127.0.0.1:18493 VARNELO_CHANNEL4_HOST=127.0.0.1:18494
          VARNELO_CHANNEL5_HOST=127.0.0.1:18495 VARNELO_NOTICE_HOST=127.0.0.1:18480
          VARNELO_FALLBACK_HOST=127.0.0.1:18481)
printf '%s\n' "# the demo defaults" "${defaults[@]}" >"$work/demo.hosts"
real=(VARNELO_CHANNEL1_HOST=c1.example VARNELO_CHANNEL2_HOST=c2.example VARNELO_CHANNEL3_HOST=c3.example
      VARNELO_CHANNEL4_HOST=203.0.113.4 VARNELO_CHANNEL5_HOST=c5.example VARNELO_NOTICE_HOST=n.example:8080)

# refused MESSAGE ARGUMENTS...: ./release stops with exit code 1, saying MESSAGE.
refused() {
  local message=$1 output status=0
  shift
  output=$(cd "$work" && "$source/release" "$@" 2>&1) || status=$?
  if ((status != 1)) || [[ $output != *"$message"* ]]; then
    echo "FAIL: ./release $* gave exit code $status and: $output" >&2
    failures=$((failures + 1))
  fi
}
refused "loopback address (the demo services' default)" --hosts "$work/demo.hosts"
refused "loopback address" "${defaults[@]}"
refused "no VARNELO_CHANNEL1_HOST" --hosts "$work/missing.hosts"
refused "no VARNELO_FALLBACK_HOST" "${real[@]}"
refused "VARNELO_FALLBACK_HOST is localhost:80" "${real[@]}" VARNELO_FALLBACK_HOST=localhost:80
refused "not a NAME=host setting" "${real[@]}" FALLBACK=f.example
((failures == 0)) && echo "PASS: ./release refuses hosts that would serve nobody"
exit $((failures > 0))
