#!/usr/bin/env bash
# The demo window as the window manager sees it, on Xvfb under openbox through the SDL backend:
# a tool window (utility type) of fixed size with the demo's icon, placed where the window
# manager likes rather than where the program says; the about box opened from "AboutDialog" in
# the middle of the screen, exactly where the program puts it, and kept above the demo window
# (transient for it), the search dialog likewise kept above it; Escape closes each dialog, and "Close" ends the program.
#
#   sdl_demo_window.sh DEMO_PROGRAM SOURCE_DIR WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb, xdotool or xprop is missing, or when the
# tree has no demo program yet. Without openbox it fails: ./kv test installs it.
set -u

DEMO=$1
SOURCE_DIR=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"
PROGRAM_LOG=$WORK/demo.log

need_tools Xvfb xdotool xprop xwininfo
command -v openbox >/dev/null || fail "openbox is not installed (./kv test installs it)"
if [ ! -x "$DEMO" ]; then
  compgen -G "$SOURCE_DIR/demo/*.cpp" >/dev/null && fail "the demo program $DEMO was not built"
  skip "the tree has no demo program yet"
fi

openbox_session "$WORK"
"$DEMO" >"$WORK/demo.log" 2>&1 &
PROGRAM_PID=$!

# find TITLE: the id of the visible window with exactly that title (empty after 10 seconds).
find() { timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# gone TITLE: true once no visible window has that title (3 seconds at most).
gone() {
  for _ in $(seq 30); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}
# click_demo X Y: a click at the demo window's client point X, Y.
click_demo() {
  locate "$MAIN"
  xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
}
# owned_by_demo WINDOW WHAT: the window manager keeps WINDOW above the demo window.
owned_by_demo() {
  xprop -id "$1" WM_TRANSIENT_FOR | grep -qi "window id # $(printf '0x%x' "$MAIN")" ||
    fail "$2 is not kept above the demo window: $(xprop -id "$1" WM_TRANSIENT_FOR)"
}

MAIN=$(find "KV Library \(all components\) Demo")
[ -n "$MAIN" ] || fail "the demo window did not appear"
sleep 0.5

# A tool window of fixed size, with the demo's icon, placed by the window manager.
Props=$(xprop -id "$MAIN" _NET_WM_WINDOW_TYPE WM_NORMAL_HINTS _NET_WM_ICON)
echo "$Props" | grep -q "_NET_WM_WINDOW_TYPE_UTILITY" || fail "not a tool window: $Props"
echo "$Props" | grep -q "program specified minimum size: 366 by 208" ||
  fail "the window can be made smaller: $Props"
echo "$Props" | grep -q "program specified maximum size: 366 by 208" ||
  fail "the window can be made larger: $Props"
echo "$Props" | grep -q "specified location" && fail "the program names the window's place: $Props"
echo "$Props" | grep -q "Icon (32 x 32)" || fail "the window has not the demo's icon"
locate "$MAIN"
[ "$W" -eq 366 ] && [ "$H" -eq 208 ] || fail "the client area is ${W}x${H}, not 366x208"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + W)) -le 1024 ] && [ $((Y + H)) -le 768 ] ||
  fail "the window lies off the screen at $X,$Y"
echo "demo window: utility type, 366x208 fixed, icon 32x32, placed by openbox at $X,$Y"

# "AboutDialog" (client 227 + 50, 112 + 12): the about box in the middle of the screen.
click_demo 277 124
ABOUT=$(find "Info")
[ -n "$ABOUT" ] || fail "\"AboutDialog\" opened no window named Info"
sleep 0.5
locate "$ABOUT"
# Centred as it opens, by the classic frame's size: 295 x 192 at 364, 288, so its client area
# starts at 367, 310 (its layout then makes it 12 pixels taller, downwards). The window manager
# puts its own frame around the window without moving the client area from there.
[ "$X" -eq 367 ] && [ "$Y" -eq 310 ] ||
  fail "the about box's client area starts at $X,$Y, not at 367,310 (centred on the screen)"
CX=$((X + W / 2)) CY=$((Y + H / 2))
owned_by_demo "$ABOUT" "the about box"
echo "about box: ${W}x${H} at $X,$Y, centred at $CX,$CY, above the demo window"
xdotool key Escape
gone "Info" || fail "Escape did not close the about box"

# "SearchDialog" (client 227 + 50, 48 + 12): the search dialog, also above the demo window.
click_demo 277 60
SEARCH=$(find "Suchen")
[ -n "$SEARCH" ] || fail "\"SearchDialog\" opened no window named Suchen"
owned_by_demo "$SEARCH" "the search dialog"
xdotool key Escape
gone "Suchen" || fail "Escape did not close the search dialog"
echo "search dialog: above the demo window, closed with Escape"

# "Close" (client 283 + 37, 176 + 12) ends the program.
click_demo 320 188
for _ in $(seq 100); do
  kill -0 "$PROGRAM_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$PROGRAM_PID" 2>/dev/null && fail "clicking Close did not end the program"
wait "$PROGRAM_PID"
Status=$?
PROGRAM_PID=""
[ "$Status" -eq 0 ] || fail "the demo ended with status $Status after Close"
echo "Close ended the program"
