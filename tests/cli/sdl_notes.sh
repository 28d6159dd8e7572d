#!/usr/bin/env bash
# A notes window (a memo, a list box, a scroll box) driven by a script on a real X server through
# the SDL backend, bare and under openbox: the script types, copies, selects and scrolls and
# checks the controls' properties as it goes (kvprobe script); when it is through, the screen's
# pixels show the result: the memo's typed third row and the list box's highlight on its last
# item, which the End key scrolled into view.
#
#   sdl_notes.sh PROBE_PROGRAM FORM SCRIPT WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing. Without openbox the
# run under a window manager fails: ./kv test installs it.
set -u

PROBE=$1
FORM=$2
SCRIPT=$3
WORK=$4

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

need_tools Xvfb xdotool

HIGHLIGHT="10 36 106"

check_stage() {
  STAGE=$1
  start_stage "$STAGE" "$WORK/$STAGE"

  PROGRAM_LOG=$WORK/$STAGE/notes.log
  "$PROBE" script "$FORM" "$SCRIPT" >"$PROGRAM_LOG" 2>&1 &
  PROGRAM_PID=$!
  for _ in $(seq 150); do
    grep -q "^'KV notes'" "$PROGRAM_LOG" && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the script failed"
    sleep 0.1
  done
  grep -q "^'KV notes'" "$PROGRAM_LOG" || fail "the script did not get through"
  locate_shown "KV notes"

  # The list box (216, 8, 196 x 120): eight rows of 13 pixels from 10; "lemon", the last of ten
  # items, is selected on the last row, left of the scroll bar.
  local N
  N=$(count_in $((X + 218)) $((Y + 10 + 7 * 13)) 176 13 $HIGHLIGHT)
  [ "$N" -ge 1500 ] || fail "the list box's last row is not highlighted ($N pixels)"
  N=$(count_in $((X + 218)) $((Y + 10)) 176 $((7 * 13)) $HIGHLIGHT)
  [ "$N" -eq 0 ] || fail "another row of the list box is highlighted ($N pixels)"
  # The memo (8, 8): the typed "added" on its third row, black on white.
  N=$(count_in $((X + 11)) $((Y + 11 + 2 * 13)) 60 13 0 0 0)
  [ "$N" -ge 20 ] || fail "the memo's third row shows no text ($N black pixels)"
  echo "$STAGE: the script went through and the screen shows its result"
  end_stage
}

rm -rf "$WORK"
mkdir -p "$WORK"
check_stage bare
check_stage openbox
