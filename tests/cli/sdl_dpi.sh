#!/usr/bin/env bash
# The demo on an X server whose desktop asks for 200 % (Xft.dpi 192 in the resource database, as
# GNOME, KDE and Xfce set it), through the SDL backend, with KV_DPI unset:
#   - the window is 732 x 416 device pixels, twice the classic 366 x 208;
#   - the splitter's navy arrows are drawn as 2 x 2 squares (four times as many pixels);
#   - dragging the bar by 60 device pixels moves it by 30 logical ones, arrows and all;
#   - a right click on the hyperlink label opens its context menu at the pointer, drawn at twice
#     the size (its black item texts where the window had none);
#   - a click at the device pixels of "SearchDialog" opens the search dialog.
#
#   sdl_dpi.sh DEMO_PROGRAM WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb, xdotool or xprop is missing.
set -u

DEMO=$1
WORK=$2

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"
PROGRAM_LOG=$WORK/demo.log

need_tools xvfb-run Xvfb xdotool xprop
[ -x "$DEMO" ] || fail "the demo program $DEMO was not built"

NAVY="0 0 128"

# The pixels of the rectangle (device pixels of the window's client area) that have the colour.
count_client() {
  read_screen "$WORK/Xvfb_screen0"
  count_in $((WX + $1)) $((WY + $2)) "${@:3}"
}

# Waits (up to about 5 seconds) until the rectangle holds at least N pixels of the colour; prints
# the last count.
wait_for() {
  local Limit=$1 Count=0
  shift
  for _ in $(seq 25); do
    Count=$(count_client "$@")
    [ "$Count" -ge "$Limit" ] && break
    sleep 0.2
  done
  echo "$Count"
}

run_on_display() {
  # What xrdb -merge leaves on the root window, set directly.
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
  use_sdl
  unset KV_DPI
  "$DEMO" >"$PROGRAM_LOG" 2>&1 &
  local Pid=$!
  trap 'kill "$Pid" 2>/dev/null' EXIT

  local Window
  Window=$(timeout 30 xdotool search --sync --onlyvisible --name "KV Library" | head -n 1)
  [ -n "$Window" ] || fail "no window named \"KV Library\" appeared within 30 seconds"
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$Window")"
  WX=$X WY=$Y
  echo "window $Window at $WX,$WY size ${WIDTH}x${HEIGHT}"
  [ "$WIDTH" -eq 732 ] && [ "$HEIGHT" -eq 416 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 732x416"

  # The bar stands at logical x 180 to 186; its two arrows have 9 navy pixels each at 96 dpi.
  local N
  N=$(wait_for 72 360 0 14 416 $NAVY)
  [ "$N" -eq 72 ] || fail "the splitter's arrows are not 2 x 2 squares ($N navy pixels, not 72)"

  # Drag the bar 60 device pixels to the right: it lands 30 logical pixels further.
  xdotool mousemove --sync $((WX + 366)) $((WY + 40)) mousedown 1
  xdotool mousemove --sync $((WX + 396)) $((WY + 40))
  xdotool mousemove --sync $((WX + 426)) $((WY + 40))
  xdotool mouseup 1
  N=$(wait_for 72 420 0 14 416 $NAVY)
  [ "$N" -eq 72 ] || fail "the bar did not move to logical x 210 ($N navy pixels there)"
  echo "the splitter moved 30 logical pixels"

  # The hyperlink label lies at logical 40, 172 to 100, 185; its menu opens at the pointer.
  N=$(count_client 140 356 160 56 0 0 0)
  [ "$N" -eq 0 ] || fail "black pixels below the hyperlink label before its menu opened ($N)"
  xdotool mousemove --sync $((WX + 140)) $((WY + 356)) click 3
  N=$(wait_for 1 140 356 160 56 0 0 0)
  [ "$N" -gt 0 ] || fail "the hyperlink label's menu did not open at the pointer"
  xdotool key Escape
  echo "the context menu opened at the pointer ($N black pixels of its items)"

  # "SearchDialog" lies at logical 227, 48 to 327, 73 in the window.
  xdotool mousemove --sync $((WX + 554)) $((WY + 120)) click 1
  local Dialog
  Dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^Suchen\$" | head -n 1)
  [ -n "$Dialog" ] || fail "the click at SearchDialog opened no search dialog"
  eval "$(xdotool getwindowgeometry --shell "$Dialog")"
  echo "search dialog ${WIDTH}x${HEIGHT}"
  xdotool key --window "$Dialog" Escape
  echo "the search dialog opened where the pointer clicked"
}

# xvfb-run starts this script again, on the display it made, in the mode that does the work.
if [ "${KV_ON_DISPLAY:-}" = 1 ]; then
  run_on_display
  exit $?
fi
rm -rf "$WORK"
mkdir -p "$WORK"
KV_ON_DISPLAY=1 timeout 120 xvfb-run -a -s "-screen 0 1600x1200x24 -fbdir $WORK -nolisten tcp -noreset" \
  bash "$0" "$DEMO" "$WORK"
