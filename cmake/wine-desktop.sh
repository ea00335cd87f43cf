#!/bin/bash
# Runs a Windows test program on a Wine desktop of its own size for CTest:
#   wine-desktop.sh LOADER WIDTHxHEIGHT PROGRAM [ARGS...]
# LOADER is /usr/lib/wine/wine64 or /usr/lib/wine/wine. Wine's desktop does not hand the
# program's exit code on, so GoogleTest's summary decides. The desktop sets the work area
# for the whole Wine session, so the session's server is restarted afterwards: the next
# program sees the real screen again.
set -u
loader="$1"
size="$2"
shift 2
out=$(mktemp /tmp/bk-wine-out.XXXXXX)
"$loader" explorer "/desktop=bk${size},${size}" "$@" >"$out" 2>&1 </dev/null
cat "$out"
passed=0
if grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then passed=1; fi
rm -f "$out"
server="$(dirname "$loader")/wineserver64"
if [ "$(basename "$loader")" = wine ] && [ -x "$(dirname "$loader")/wineserver32" ]; then
  server="$(dirname "$loader")/wineserver32"
fi
"$server" -k 2>/dev/null
"$server" -p60 2>/dev/null || true
[ $passed = 1 ]
