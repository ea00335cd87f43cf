#!/bin/bash
# Runs a Windows program under Wine for CTest: wine-run.sh LOADER PROGRAM [ARGS...], where
# LOADER is /usr/lib/wine/wine64 (x86_64) or /usr/lib/wine/wine (i686). Wine's desktop
# process inherits stdout and would keep CTest waiting, so the program's output goes to a
# file that is printed once the program has exited.
set -u
loader="$1"
shift
out=$(mktemp /tmp/bk-wine-out.XXXXXX)
"$loader" "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
rm -f "$out"
exit $rc
