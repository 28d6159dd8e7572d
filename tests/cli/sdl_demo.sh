#!/usr/bin/env bash
# The demo program on a real X server (Xvfb) through the SDL backend, driven by xdotool, once on
# the bare server and once under a window manager (openbox), which frames the window and places
# it where it likes. What counts is what the screen shows: the pixels are read from Xvfb's own
# framebuffer file (-fbdir), an XWD image the server keeps current.
#
# Every mouse path must give KVButton1 the face the headless screen gives: the hover colour on
# entry, the plain face after leaving to the panel, after leaving the window straight from the
# button (also after a click) and onto another program's window, the pressed look while
# held, the plain face when dragged off and when released outside the window, and hover again
# after the window was moved. Clicking "Close" must then end the program cleanly.
#
#   sdl_demo.sh DEMO_PROGRAM SOURCE_DIR WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing, or when the tree has
# no demo program yet. Without openbox the run under a window manager fails: ./kv test installs
# it.
set -u

DEMO=$1
SOURCE_DIR=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"
PROGRAM_LOG=$WORK/demo.log

need_tools Xvfb xdotool
if [ ! -x "$DEMO" ]; then
  compgen -G "$SOURCE_DIR/demo/*.cpp" >/dev/null && fail "the demo program $DEMO was not built"
  skip "the tree has no demo program yet"
fi

# The colours of KVButton1 (client coordinates 40, 48, 75 x 25): the face, read at 4, 4 inside
# the button, clear of the frame, the focus rectangle and the caption; and the top edge.
PLAIN="192 220 192"   # Colors.Color, $C0DCC0
HOVER="212 208 200"   # Colors.HoverColor, clBtnFace
PRESSED="212 208 200" # Colors.DownColor, clBtnFace
FACE_X=44 FACE_Y=52
EDGE_X=60 EDGE_Y=48
EDGE_PRESSED="128 128 128" # a pressed button's ring has the shadow on top
CENTRE_X=77 CENTRE_Y=60
PANEL_X=20 PANEL_Y=150 # Panel1, below the button

STAGE=setup

# expect WHAT X Y "R G B": waits up to 3 seconds for the client pixel X, Y to show the colour.
expect() {
  local What=$1 Px=$(($2 + WX)) Py=$(($3 + WY)) Want=$4 Got=""
  for _ in $(seq 30); do
    Got=$(pixel "$Px" "$Py")
    [ "$Got" = "$Want" ] && { echo "  $What: $Got"; return 0; }
    sleep 0.1
  done
  fail "$What: KVButton1 shows $Got at $2,$3, expected $Want"
}

# Where the demo window's client area is on the screen now.
locate_demo() {
  locate "$WINDOW"
  WX=$X WY=$Y WW=$W WH=$H
}

# move X Y: the pointer to client point X, Y (may be outside the window).
move() { xdotool mousemove --sync $(($1 + WX)) $(($2 + WY)); }
# A point on the screen outside the window, beside it.
outside() {
  if [ "$WX" -gt 80 ]; then move -60 "$CENTRE_Y"; else move $((WW + 60)) "$CENTRE_Y"; fi
}

wait_until_settled() {
  local Last="" Now
  for _ in $(seq 20); do
    locate_demo
    Now="$WX $WY"
    [ "$Now" = "$Last" ] && return 0
    Last=$Now
    sleep 0.2
  done
}

# One run of the demo on DISPLAY.
run_demo() {
  use_sdl
  "$DEMO" >"$WORK/demo.log" 2>&1 &
  local Pid=$!
  trap 'kill "$Pid" 2>/dev/null; cleanup' EXIT

  WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "KV Library" | head -n 1)
  [ -n "$WINDOW" ] || fail "no window named \"KV Library\" appeared within 30 seconds"
  wait_until_settled
  echo "window $WINDOW: client area at $WX,$WY size ${WW}x${WH}"
  read_screen "$SCREEN"

  # The first paint, with the pointer parked away from the window.
  xdotool mousemove --sync 1000 740
  expect "painted" "$FACE_X" "$FACE_Y" "$PLAIN"

  move "$CENTRE_X" "$CENTRE_Y"
  expect "entering" "$FACE_X" "$FACE_Y" "$HOVER"
  move "$PANEL_X" "$PANEL_Y"
  expect "leaving to the panel" "$FACE_X" "$FACE_Y" "$PLAIN"
  move "$CENTRE_X" "$CENTRE_Y"
  expect "entering again" "$FACE_X" "$FACE_Y" "$HOVER"
  outside
  expect "leaving the window" "$FACE_X" "$FACE_Y" "$PLAIN"

  move "$CENTRE_X" "$CENTRE_Y"
  xdotool click 1
  expect "clicked" "$FACE_X" "$FACE_Y" "$HOVER"
  outside
  expect "leaving the window after a click" "$FACE_X" "$FACE_Y" "$PLAIN"

  # Another program's window lies over the panel, and the pointer goes from the button onto it.
  command -v xev >/dev/null || fail "xev (x11-utils) is missing"
  xev -geometry 80x80+$((WX + 5))+$((WY + 100)) >/dev/null 2>&1 &
  local Other=$!
  timeout 10 xdotool search --sync --onlyvisible --name "Event Tester" >/dev/null ||
    fail "the other window did not appear"
  move "$CENTRE_X" "$CENTRE_Y"
  expect "entering beside another window" "$FACE_X" "$FACE_Y" "$HOVER"
  move 40 140
  expect "leaving onto another window" "$FACE_X" "$FACE_Y" "$PLAIN"
  kill "$Other"
  wait "$Other" 2>/dev/null
  xdotool mousemove --sync 1000 740
  expect "the other window gone" "$FACE_X" "$FACE_Y" "$PLAIN"

  move "$CENTRE_X" "$CENTRE_Y"
  xdotool mousedown 1
  expect "pressing" "$FACE_X" "$FACE_Y" "$PRESSED"
  expect "pressing (frame)" "$EDGE_X" "$EDGE_Y" "$EDGE_PRESSED"
  move "$PANEL_X" "$PANEL_Y"
  expect "dragging off" "$FACE_X" "$FACE_Y" "$PLAIN"
  move "$CENTRE_X" "$CENTRE_Y"
  expect "dragging back on" "$EDGE_X" "$EDGE_Y" "$EDGE_PRESSED"
  outside
  expect "dragging out of the window" "$FACE_X" "$FACE_Y" "$PLAIN"
  xdotool mouseup 1
  expect "releasing outside" "$FACE_X" "$FACE_Y" "$PLAIN"

  # Moved to another place (by the program's user, through the window system).
  local OldX=$WX OldY=$WY
  xdotool windowmove --sync "$WINDOW" 420 300 2>/dev/null || xdotool windowmove "$WINDOW" 420 300
  wait_until_settled
  [ "$WX,$WY" != "$OldX,$OldY" ] || fail "the window did not move from $OldX,$OldY"
  echo "moved to $WX,$WY"
  expect "moved" "$FACE_X" "$FACE_Y" "$PLAIN"
  move "$CENTRE_X" "$CENTRE_Y"
  expect "entering after the move" "$FACE_X" "$FACE_Y" "$HOVER"
  move "$PANEL_X" "$PANEL_Y"
  expect "leaving after the move" "$FACE_X" "$FACE_Y" "$PLAIN"
  # Where the old place's button was, the pointer is on nothing of ours.
  xdotool mousemove --sync $((OldX + CENTRE_X)) $((OldY + CENTRE_Y))
  if [ $((OldX + CENTRE_X)) -lt "$WX" ] || [ $((OldY + CENTRE_Y)) -lt "$WY" ]; then
    expect "pointer at the old place" "$FACE_X" "$FACE_Y" "$PLAIN"
  fi

  # "Close" lies at 283, 176 (75 x 25) of the client area.
  move 320 188
  xdotool click 1
  for _ in $(seq 100); do
    kill -0 "$Pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$Pid" 2>/dev/null && fail "clicking Close did not end the program"
  trap cleanup EXIT
  wait "$Pid"
  local Status=$?
  [ "$Status" -eq 0 ] || fail "the demo ended with status $Status after Close"
  echo "Close ended the program"
}

XVFB_PID="" WM_PID=""
cleanup() {
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  WM_PID="" XVFB_PID=""
}

# run_setup NAME [WINDOW_MANAGER]: a fresh server (and window manager) for one run.
run_setup() {
  STAGE=$1
  local Wm=${2:-}
  echo "== $STAGE"
  rm -rf "$WORK/$STAGE"
  mkdir -p "$WORK/$STAGE"
  SCREEN="$WORK/$STAGE/Xvfb_screen0"
  trap cleanup EXIT
  start_xvfb "$WORK/$STAGE" -screen 0 1024x768x24 -fbdir "$WORK/$STAGE"
  [ -z "$Wm" ] || start_wm "$Wm" "$WORK/$STAGE/wm.log"
  run_demo
  cleanup
}

rm -rf "$WORK"
mkdir -p "$WORK"
run_setup bare
run_setup openbox openbox
