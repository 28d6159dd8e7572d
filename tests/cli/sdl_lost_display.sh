#!/usr/bin/env bash
# A program whose X server goes away must end at once, with a message that says so and a
# non-zero exit code, whatever it is doing: idle in its message loop, in a modal window, with a
# popup menu open, or while a mouse button is held on a control (a drag). Each state gets an X
# server of its own, which is killed under the program.
#
#   sdl_lost_display.sh DEMO_PROGRAM PROBE_PROGRAM WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing.
set -u

DEMO=$1
PROBE=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

need_tools Xvfb xdotool
[ -x "$DEMO" ] || skip "no demo program"
[ -x "$PROBE" ] || skip "no probe program"

rm -rf "$WORK"
mkdir -p "$WORK"
use_sdl

XVFB_PID="" PROGRAM_PID=""
cleanup() {
  [ -n "$PROGRAM_PID" ] && kill -9 "$PROGRAM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill -9 "$XVFB_PID" 2>/dev/null
  PROGRAM_PID="" XVFB_PID=""
}
trap cleanup EXIT

start_server() {
  mkdir -p "$WORK/$STAGE.server"
  start_xvfb "$WORK/$STAGE.server" -screen 0 800x600x24
}

# wait_for_line TEXT: until the program prints TEXT (30 seconds at most).
wait_for_line() {
  for _ in $(seq 300); do
    grep -q "$1" "$PROGRAM_LOG" && return 0
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended before it said \"$1\""
    sleep 0.1
  done
  fail "the program never said \"$1\""
}

# Kills the X server and expects the program to end within 10 seconds, with a non-zero code
# and a message about the display.
kill_server_and_expect_the_end() {
  sleep 0.5
  kill -9 "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  for _ in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program still runs 10 seconds after its display went away"
  wait "$PROGRAM_PID"
  local Status=$?
  PROGRAM_PID=""
  [ "$Status" -ne 0 ] || fail "the program ended with status 0 after its display went away"
  grep -q "connection to the display .* was lost" "$PROGRAM_LOG" ||
    fail "the program did not say that the display was lost"
  echo "$STAGE: ended with status $Status: $(grep 'was lost' "$PROGRAM_LOG")"
}

for STAGE in loop modal menu; do
  PROGRAM_LOG=$WORK/$STAGE.log
  start_server
  "$PROBE" "$STAGE" >"$PROGRAM_LOG" 2>&1 &
  PROGRAM_PID=$!
  wait_for_line "ready $STAGE"
  kill_server_and_expect_the_end
done

# A drag: the left button held on the demo's KVButton1 (client 40, 48, 75 x 25) and moved off.
STAGE=drag PROGRAM_LOG=$WORK/drag.log
start_server
"$DEMO" >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!
WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "KV Library" | head -n 1)
[ -n "$WINDOW" ] || fail "no window named \"KV Library\" appeared within 30 seconds"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
xdotool mousemove --sync $((X + 77)) $((Y + 60)) mousedown 1 mousemove --sync $((X + 20)) $((Y + 150))
kill_server_and_expect_the_end
