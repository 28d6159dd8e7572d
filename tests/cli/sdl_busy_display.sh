#!/usr/bin/env bash
# An X server that takes no new client (every slot held, as a busy server under input load may
# be for a moment): SDL left to itself picks its offscreen driver then, and the demo waited
# forever in its message loop for input from a window nobody could see. Now the demo asks the
# display again for a moment, then draws headless and says why (automatic choice), or fails
# naming the display (KV_BACKEND=sdl); once the slots are free again it shows its window.
#
#   sdl_busy_display.sh DEMO_PROGRAM WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing.
set -u

DEMO=$1
WORK=$2

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

need_tools Xvfb xdotool
[ -x "$DEMO" ] || skip "no demo program"

rm -rf "$WORK"
mkdir -p "$WORK"
export DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY KV_BACKEND SDL_VIDEODRIVER

XVFB_PID=""
HOLDERS=()
cleanup() {
  [ ${#HOLDERS[@]} -gt 0 ] && kill "${HOLDERS[@]}" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill -9 "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$WORK" -screen 0 800x600x24 -maxclients 64

# Every slot taken: xdotool keeps its connection while it sleeps.
for _ in $(seq 70); do
  xdotool sleep 120 >/dev/null 2>&1 &
  HOLDERS+=($!)
done
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 && fail "the server still takes new clients"

STAGE=automatic
(cd "$WORK" && timeout 60 "$DEMO" >"$WORK/auto.out" 2>"$WORK/auto.err")
STATUS=$?
[ "$STATUS" -eq 0 ] || fail "the demo ended with $STATUS (124: it waited for input): $(cat "$WORK/auto.err")"
grep -q "kvdemo: no windows on the display: the display \"$DISPLAY\" cannot be opened" "$WORK/auto.err" ||
  fail "the demo did not say why it drew headless: $(cat "$WORK/auto.err")"
grep -q "drawn headless" "$WORK/auto.out" || fail "the demo drew no headless picture"

STAGE=required
KV_BACKEND=sdl timeout 60 "$DEMO" >"$WORK/sdl.out" 2>"$WORK/sdl.err"
STATUS=$?
[ "$STATUS" -eq 69 ] || fail "KV_BACKEND=sdl ended with $STATUS, not 69: $(cat "$WORK/sdl.err")"
grep -q "The SDL backend cannot start: the display \"$DISPLAY\" cannot be opened" "$WORK/sdl.err" ||
  fail "KV_BACKEND=sdl did not name the display: $(cat "$WORK/sdl.err")"

STAGE=freed
kill "${HOLDERS[@]}" 2>/dev/null
wait "${HOLDERS[@]}" 2>/dev/null
HOLDERS=()
KV_BACKEND=sdl timeout 60 "$DEMO" --screenshot "$WORK/shown.png" >"$WORK/freed.out" 2>"$WORK/freed.err"
STATUS=$?
[ "$STATUS" -eq 0 ] || fail "with the slots free the demo ended with $STATUS: $(cat "$WORK/freed.err")"
[ -s "$WORK/shown.png" ] || fail "with the slots free the demo took no picture of its window"
echo "a busy display: headless with a reason, a named failure, then a window once free"
