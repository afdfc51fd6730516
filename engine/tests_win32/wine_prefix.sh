#!/usr/bin/env bash
# wine_prefix.sh BUILD: makes the Wine prefix the engine's window tests share,
# BUILD/wineprefix, once per test run: Wine draws the windows' frames and
# captions itself (Decorated N), so that what the engine paints there shows.
set -euo pipefail
export WINEPREFIX=$1/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineboot -i
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f
# The registry is written out when the server ends: wait for it.
wineserver -w
grep -q '"Decorated"="N"' "$WINEPREFIX/user.reg"
