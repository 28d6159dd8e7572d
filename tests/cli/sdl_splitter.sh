#!/usr/bin/env bash
# The demo's splitter on a real X server (Xvfb) through the SDL backend, dragged with xdotool.
# What the window shows is read from Xvfb's framebuffer file (-fbdir, an XWD image the server
# keeps current):
#   - during a drag the halftone line stands where the mouse is, and only there: half of its
#     pixels show the inverted button face (43, 47, 55), a colour nothing else on the window has;
#   - after the release no inverted pixel is left, and the handle's navy arrows stand at the new
#     place of the bar, so Panel1 has taken the new width;
#   - Escape in the middle of a drag takes the line away and leaves the width as it was.
#
#   sdl_splitter.sh DEMO_PROGRAM WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing.
set -u

DEMO=$1
WORK=$2

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"
PROGRAM_LOG=$WORK/demo.log

command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
[ -x "$DEMO" ] || fail "the demo program $DEMO was not built"

# The pixels of the rectangle (window client coordinates) that have the colour R G B.
count_client() {
  read_screen "$WORK/Xvfb_screen0"
  count_in $((WX + $1)) $((WY + $2)) "${@:3}"
}

# Waits (up to about 5 seconds) until the rectangle holds at least (atleast N) or at most
# (atmost N) pixels of the colour; prints the last count.
wait_for() {
  local Mode=$1 Limit=$2 Count=0
  shift 2
  for _ in $(seq 25); do
    Count=$(count_client "$@")
    if [ "$Mode" = atleast ] && [ "$Count" -ge "$Limit" ]; then break; fi
    if [ "$Mode" = atmost ] && [ "$Count" -le "$Limit" ]; then break; fi
    sleep 0.2
  done
  echo "$Count"
}

INVERTED="43 47 55"
NAVY="0 0 128"

run_on_display() {
  use_sdl
  "$DEMO" >"$WORK/demo.log" 2>&1 &
  local Pid=$!
  trap 'kill "$Pid" 2>/dev/null' EXIT

  local Window
  Window=$(timeout 30 xdotool search --sync --onlyvisible --name "KV Library" | head -n 1)
  [ -n "$Window" ] || fail "no window named \"KV Library\" appeared within 30 seconds"
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$Window")"
  WX=$X WY=$Y
  echo "window $Window at $WX,$WY size ${WIDTH}x${HEIGHT}"

  # The bar stands at x 180 to 186; each of its two arrows has 9 navy pixels.
  local N
  N=$(wait_for atleast 18 180 0 7 208 $NAVY)
  [ "$N" -ge 18 ] || fail "the splitter's arrows do not show at x 180 ($N navy pixels)"

  # Press on the bar above its handle and drag 30, then 60 pixels to the right.
  xdotool mousemove --sync $((WX + 183)) $((WY + 20)) mousedown 1
  xdotool mousemove --sync $((WX + 213)) $((WY + 20))
  N=$(wait_for atleast 300 210 0 7 208 $INVERTED)
  [ "$N" -ge 300 ] || fail "no drag line at x 210 ($N inverted pixels)"
  echo "drag line at x 210: $N inverted pixels"
  xdotool mousemove --sync $((WX + 243)) $((WY + 20))
  N=$(wait_for atleast 300 240 0 7 208 $INVERTED)
  [ "$N" -ge 300 ] || fail "the drag line did not follow to x 240 ($N inverted pixels)"
  N=$(count_client 0 0 366 208 $INVERTED)
  [ "$N" -le $((7 * 208 / 2)) ] || fail "inverted pixels outside the line: $N in all"
  xdotool mouseup 1
  N=$(wait_for atleast 18 240 0 7 208 $NAVY)
  [ "$N" -ge 18 ] || fail "the bar did not move to x 240 ($N navy pixels there)"
  N=$(count_client 0 0 366 208 $INVERTED)
  [ "$N" -eq 0 ] || fail "the drag line left $N inverted pixels behind"
  N=$(count_client 180 0 7 208 $NAVY)
  [ "$N" -eq 0 ] || fail "the arrows are still at x 180 ($N navy pixels)"
  echo "released: Panel1 is 240 pixels wide, no trace of the line"

  # Escape in the middle of the next drag: the line goes, the width stays. The window takes
  # the keyboard first (there is no window manager to give it).
  xdotool windowfocus "$Window" 2>/dev/null || true
  xdotool mousemove --sync $((WX + 243)) $((WY + 20)) mousedown 1
  xdotool mousemove --sync $((WX + 283)) $((WY + 20))
  N=$(wait_for atleast 300 280 0 7 208 $INVERTED)
  [ "$N" -ge 300 ] || fail "no drag line at x 280 ($N inverted pixels)"
  xdotool key Escape
  N=$(wait_for atmost 0 0 0 366 208 $INVERTED)
  [ "$N" -eq 0 ] || fail "Escape left $N inverted pixels"
  xdotool mouseup 1
  sleep 0.5
  kill -0 "$Pid" 2>/dev/null || fail "Escape during the drag ended the program"
  N=$(wait_for atleast 18 240 0 7 208 $NAVY)
  [ "$N" -ge 18 ] || fail "Escape moved the bar ($N navy pixels at x 240)"
  echo "Escape ended the drag, Panel1 kept its width"

  # Escape again, with no drag, is the Close button's: the program ends.
  xdotool mousemove --sync $((WX + 300)) $((WY + 150)) key Escape
  for _ in $(seq 100); do
    kill -0 "$Pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$Pid" 2>/dev/null && fail "Escape without a drag did not close the demo"
  trap - EXIT
  wait "$Pid"
  local Status=$?
  [ "$Status" -eq 0 ] || fail "the demo ended with status $Status"
  echo "Escape closed the demo"
}

# xvfb-run starts this script again, on the display it made, in the mode that does the work.
if [ "${KV_ON_DISPLAY:-}" = 1 ]; then
  run_on_display
  exit $?
fi
rm -rf "$WORK"
mkdir -p "$WORK"
KV_ON_DISPLAY=1 timeout 120 xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $WORK -nolisten tcp -noreset" \
  bash "$0" "$DEMO" "$WORK"
