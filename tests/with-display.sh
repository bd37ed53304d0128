#!/usr/bin/env bash
# Runs a command on a private virtual 800x600 display, started here and
# stopped when the command ends. Never uses the user's own display. The
# library draws without OpenGL: a server without GLX starts in half the time,
# as it loads no OpenGL driver.
set -u
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -extension GLX 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$numfile" ] && break
  sleep 0.05
done
if [ ! -s "$numfile" ]; then
  echo "with-display: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
export DISPLAY=":$(head -n1 "$numfile")"
rm -f "$numfile"
"$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $rc
