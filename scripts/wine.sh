# shellcheck shell=bash
# Library for the Windows program's tests and tools: the x86_64 build (the
# twin of the shipped i686 one) run by wine64 on the virtual screen. Source
# it after opening.sh (or program.sh), with $win_build set to that build.
: "${win_build:?wine.sh runs the Windows program built in \$win_build}"

# One prefix for the build folder, made by prepare_wine_prefix (the tests'
# WinePrefix fixture); the tests that use it take turns (a lock in ctest).
# No Mono or Gecko to offer: nothing is downloaded.
export WINEPREFIX=$win_build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# prepare_wine_prefix: makes the prefix unless it is there (half a minute
# and more the first time). Wine draws the windows' frames and captions
# itself (Decorated N), as Windows does, so that what the skin engine paints
# there shows; and its interface font links to a Chinese one for the
# characters it lacks, as Windows' own SystemLink entries do on every
# Windows (message boxes use that font). The registry is written out when
# the server ends: waited for.
prepare_wine_prefix() {
  wine_prefix_ready && return 0
  (
    unset DISPLAY
    wine wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v Tahoma /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
    wineserver -w
  )
  wine_prefix_ready || fail "no wine prefix could be made in $WINEPREFIX"
}
wine_prefix_ready() {
  grep -qs '"Decorated"="N"' "$WINEPREFIX/user.reg" && grep -qs '"Tahoma"=str(7):"wqy-microhei' "$WINEPREFIX/system.reg"
}

# end_wine: ends this prefix's server and every program it serves.
end_wine() { wineserver -k 2>/dev/null || true; }

# windows_program_in DIR: a copy of the program in a directory of its own,
# and program_file set to run it, so that start_program starts it.
windows_program_in() {
  mkdir -p "$1"
  cp "$win_build/varnelo.exe" "$1/"
  program_file=$1/run-varnelo
  printf '#!/bin/sh\nexec wine "%s/varnelo.exe"\n' "$1" >"$program_file"
  chmod +x "$program_file"
}

# probe: the program's windows and controls as Windows sees them
# (tests/win32/window_probe.cpp says the form).
probe() { wine "$win_build/varnelo-window-probe.exe" | tr -d '\r'; }

# probe_window WIDTH HEIGHT: the probe's lines of the shown window of that
# outer size (the three windows share a caption): its own line, then its
# controls'.
probe_window() {
  probe | awk -v w="$1" -v h="$2" '$1 == "window" {inside = ($4 == w && $5 == h)} inside'
}

# client_origin WIDTH HEIGHT: "x y", where that window's client area lies on
# the screen (the X window holds the frame too: Wine draws it).
client_origin() { probe_window "$1" "$2" | awk '$1 == "window" {print $6, $7; exit}'; }

# await_window WIDTH HEIGHT WHAT: waits until Windows reports a shown window
# of that outer size. The probe is a program of its own: on a busy machine
# it may run before the window it looks for is listed, or fail to start.
window_shown() { [[ -n $(client_origin "$1" "$2") ]]; }
await_window() { wait_for 20 window_shown "$1" "$2" || fail "Windows shows no $3: $(probe 2>&1)"; }

# control_text WIDTH HEIGHT ID: the text Windows holds for that control.
control_text() {
  probe_window "$1" "$2" | awk -v id="$3" '$1 == "control" && $2 == id {
    for (field = 1; field <= 7; field++) sub(/^[^ ]* /, ""); print; exit }'
}

# windows_shown: how many of the program's windows show.
windows_shown() { probe | grep -c '^window ' || true; }
