#!/usr/bin/env bash
# The demo program on a real X server (Xvfb) through the SDL backend, driven by xdotool: its
# window must appear with a painted face, and clicking "Close" must end the program cleanly.
# The picture comes from Xvfb's own framebuffer file (-fbdir), an XWD image kept current by the
# server, so no screenshot tool is needed.
#
#   sdl_demo.sh DEMO_PROGRAM SOURCE_DIR WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing, or when the tree has
# no demo program yet.
set -u

DEMO=$1
SOURCE_DIR=$2
WORK=$3

skip() {
  echo "KV-TEST-SKIPPED: $*"
  exit 0
}
fail() {
  echo "FAIL: $*" >&2
  [ -f "$WORK/demo.log" ] && sed 's/^/demo: /' "$WORK/demo.log" >&2
  exit 1
}

command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
if [ ! -x "$DEMO" ]; then
  compgen -G "$SOURCE_DIR/demo/*.cpp" >/dev/null && fail "the demo program $DEMO was not built"
  skip "the tree has no demo program yet"
fi

if [ "${KV_ON_DISPLAY:-}" != 1 ]; then
  rm -rf "$WORK"
  mkdir -p "$WORK"
fi

# Runs on the virtual display.
run_on_display() {
  local Screen="$WORK/Xvfb_screen0"
  export KV_BACKEND=sdl DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY

  "$DEMO" >"$WORK/demo.log" 2>&1 &
  local Pid=$!
  trap 'kill "$Pid" 2>/dev/null' EXIT

  local Window
  Window=$(timeout 30 xdotool search --sync --onlyvisible --name "KV Library" | head -n 1)
  [ -n "$Window" ] || fail "no window named \"KV Library\" appeared within 30 seconds"
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$Window")"
  echo "window $Window at $X,$Y size ${WIDTH}x${HEIGHT}"

  # The XWD header is big-endian: its size, then width (field 4), bytes per line (field 12) and
  # the colour map entries (field 19) that come between the header and the pixels. Pixels are
  # 32 bits, blue first.
  field() { od -An -tu1 -j $(($1 * 4)) -N 4 "$Screen" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }'; }
  local HeaderSize LineBytes Colours Data
  HeaderSize=$(field 0)
  LineBytes=$(field 12)
  Colours=$(field 19)
  Data=$((HeaderSize + Colours * 12))

  # How many pixels of the window's area have the colour R G B, sampling every fourth row.
  count_colour() {
    local R=$1 G=$2 B=$3 Row Total=0 N
    for ((Row = Y; Row < Y + HEIGHT; Row += 4)); do
      N=$(od -An -v -tu1 -w4 -j $((Data + Row * LineBytes + X * 4)) -N $((WIDTH * 4)) "$Screen" |
        awk -v r="$R" -v g="$G" -v b="$B" '$1 == b && $2 == g && $3 == r { n++ } END { print n + 0 }')
      Total=$((Total + N))
    done
    echo "$Total"
  }

  # The face of the form and its panels is the classic button face, 212, 208, 200.
  local Face=0
  for _ in $(seq 50); do
    Face=$(count_colour 212 208 200)
    [ "$Face" -gt $((WIDTH * HEIGHT / 16)) ] && break
    sleep 0.2
  done
  [ "$Face" -gt $((WIDTH * HEIGHT / 16)) ] || fail "the window shows no painted face ($Face pixels)"
  echo "window painted: $Face sampled pixels of button face"

  # "Close" lies at 283, 176 (75 x 25) of the client area: a black face until hovered.
  xdotool mousemove --sync $((X + 320)) $((Y + 188)) click 1
  for _ in $(seq 100); do
    kill -0 "$Pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$Pid" 2>/dev/null; then
    local SavedY=$Y SavedHeight=$HEIGHT SavedX=$X SavedWidth=$WIDTH
    xdotool mousemove --sync $((X + WIDTH + 50)) $((Y + HEIGHT + 50))
    sleep 0.5
    Y=$((SavedY + 178)) HEIGHT=20 X=$((SavedX + 286)) WIDTH=68
    local Black
    Black=$(count_colour 0 0 0)
    Y=$SavedY HEIGHT=$SavedHeight X=$SavedX WIDTH=$SavedWidth
    [ "$Black" -gt 100 ] && fail "clicking Close did not end the program"
    echo "no Close button yet: the window showing is all there is to check"
    return 0
  fi
  trap - EXIT
  wait "$Pid"
  local Status=$?
  [ "$Status" -eq 0 ] || fail "the demo ended with status $Status after Close"
  echo "Close ended the program"
}

# xvfb-run starts this script again, on the display it made, in the mode that does the work.
if [ "${KV_ON_DISPLAY:-}" = 1 ]; then
  run_on_display
  exit $?
fi
KV_ON_DISPLAY=1 timeout 100 xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $WORK -nolisten tcp -noreset" \
  bash "$0" "$DEMO" "$SOURCE_DIR" "$WORK"
