# Shared by the tests that run programs on an X server of their own (tests/cli/sdl_*.sh).

# fail MESSAGE: the test failed. Says so, naming the stage when the test keeps one in STAGE,
# shows the log of the program under test when the test names it in PROGRAM_LOG, and exits 1.
fail() {
  echo "FAIL${STAGE:+ ($STAGE)}: $*" >&2
  [ -n "${PROGRAM_LOG:-}" ] && [ -f "$PROGRAM_LOG" ] && sed 's/^/program: /' "$PROGRAM_LOG" >&2
  exit 1
}

# skip MESSAGE: the test cannot run on this machine; CTest reports a skip.
skip() {
  echo "KV-TEST-SKIPPED: $*"
  exit 0
}

# start_xvfb DIR [XVFB OPTIONS...]: a new Xvfb on a free display, which it writes into DIR/display;
# its log goes to DIR/xvfb.log. Sets XVFB_PID and exports DISPLAY.
start_xvfb() {
  local Dir=$1
  shift
  exec 3>"$Dir/display"
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" >"$Dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$Dir/display" ] && break
    sleep 0.1
  done
  [ -s "$Dir/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$Dir/display")"
}

# start_wm PROGRAM LOG: a window manager on DISPLAY, waited for until it has taken the screen
# (it announces itself on the root window). Sets WM_PID.
start_wm() {
  command -v "$1" >/dev/null || fail "$1 is not installed (./kv test installs it)"
  "$1" >"$2" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "$1 did not start"
}

# locate WINDOW: the window's client area on the screen into X, Y, W, H.
locate() {
  local Info
  Info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$Info")
  Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$Info")
  W=$(awk '/Width:/ { print $2 }' <<<"$Info")
  H=$(awk '/Height:/ { print $2 }' <<<"$Info")
}

# locate_shown TITLE: waits up to ten seconds for a visible window titled TITLE exactly (a
# regular expression's special characters escaped), fails the stage without one, and otherwise
# puts its id into WIN and its client area into X, Y, W, H, and gives the program half a second
# to paint it.
locate_shown() {
  WIN=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$WIN" ] || fail "no window titled \"$1\" showed"
  locate "$WIN"
  sleep 0.5
}

# use_sdl: programs started from here on draw through the SDL backend on DISPLAY, with neither
# sound nor a session bus.
use_sdl() {
  export KV_BACKEND=sdl DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY
}

# end_all PID...: ends those of the processes that still run (empty arguments are passed over).
end_all() {
  for Pid in "$@"; do
    [ -n "$Pid" ] && kill "$Pid" 2>/dev/null
  done
  return 0
}

# need_tools PROGRAM...: the test is skipped unless every program is installed.
need_tools() {
  local Tool
  for Tool in "$@"; do
    command -v "$Tool" >/dev/null || skip "$Tool is not installed"
  done
}

# start_stage STAGE DIR: a fresh Xvfb of 1024 x 768 whose screen pixel reads from DIR (made
# here), bare for the stage "bare" and with openbox on it for any other; programs started from
# here on draw through the SDL backend, and the pointer waits in a corner. The server, the window
# manager and the program whose process id the script keeps in PROGRAM_PID end with the script,
# or with end_stage.
start_stage() {
  STAGE=$1
  mkdir -p "$2"
  XVFB_PID="" WM_PID="" PROGRAM_PID=""
  trap 'end_all "$PROGRAM_PID" "$WM_PID" "$XVFB_PID"' EXIT
  start_xvfb "$2" -screen 0 1024x768x24 -fbdir "$2"
  [ "$STAGE" = bare ] || start_wm openbox "$2/wm.log"
  use_sdl
  read_screen "$2/Xvfb_screen0"
  xdotool mousemove --sync 1000 740
}

# end_stage: ends what start_stage started.
end_stage() {
  end_all "$PROGRAM_PID" "$WM_PID" "$XVFB_PID"
  trap - EXIT
}

# openbox_session WORK: a fresh folder WORK, an Xvfb of 1024 x 768 with openbox on it, and
# programs started from here on drawing through the SDL backend. The server and the window
# manager end with the script, and so does the program whose process id the script keeps in
# PROGRAM_PID.
openbox_session() {
  rm -rf "$1"
  mkdir -p "$1"
  XVFB_PID="" WM_PID="" PROGRAM_PID=""
  trap 'end_all "$PROGRAM_PID" "$WM_PID" "$XVFB_PID"' EXIT
  start_xvfb "$1" -screen 0 1024x768x24
  start_wm openbox "$1/wm.log"
  use_sdl
}

# read_screen FILE: the screen's pixels come from FILE, the XWD image that an Xvfb started with
# -fbdir keeps current (pixel reads it). The XWD header is big-endian: its size, then bytes per
# line (field 12) and the colour map entries (field 19) that come between the header and the
# pixels. Pixels are 32 bits, blue first.
read_screen() {
  SCREEN=$1
  local Field
  Field() { od -An -tu1 -j $(($1 * 4)) -N 4 "$SCREEN" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }'; }
  SCREEN_DATA=$(($(Field 0) + $(Field 19) * 12))
  LINE_BYTES=$(Field 12)
}

# pixel X Y: "R G B" of the screen at X, Y.
pixel() {
  od -An -v -tu1 -j $((SCREEN_DATA + $2 * LINE_BYTES + $1 * 4)) -N 4 "$SCREEN" | awk '{ print $3, $2, $1 }'
}

# count_in X Y WIDTH HEIGHT R G B: how many pixels of the screen's rectangle have that colour.
count_in() {
  od -An -v -tu1 -w"$LINE_BYTES" -j $((SCREEN_DATA + $2 * LINE_BYTES)) -N $(($4 * LINE_BYTES)) \
    "$SCREEN" |
    awk -v x="$1" -v w="$3" -v r="$5" -v g="$6" -v b="$7" '{
      for (i = x; i < x + w; i++)
        if ($(i * 4 + 1) == b && $(i * 4 + 2) == g && $(i * 4 + 3) == r) n++
    } END { print n + 0 }'
}
