#!/usr/bin/env bash
# The designer on a real X server through the SDL backend under openbox: the script
# builds a form from a new one and saves it; the saved description must be the expected one,
# and the designed form's window must have shown on the screen with the title the script gave
# it.
#
#   sdl_designer.sh DESIGNER SCRIPT WORK_DIR
# WORK_DIR holds expected.dfm; the script saves WORK_DIR/saved.dfm. Prints "KV-TEST-SKIPPED: ..."
# and exits 0 when Xvfb or xdotool is missing.
set -u

DESIGNER=$1
SCRIPT=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"

check_stage() {
  STAGE=$1
  rm -rf "${WORK:?}/$STAGE" "$WORK/saved.dfm"
  mkdir -p "$WORK/$STAGE"
  XVFB_PID="" WM_PID="" PROGRAM_PID=""
  trap 'end_all "$PROGRAM_PID" "$WM_PID" "$XVFB_PID"' EXIT
  start_xvfb "$WORK/$STAGE" -screen 0 1024x768x24
  start_wm openbox "$WORK/$STAGE/wm.log"
  use_sdl
  xdotool mousemove --sync 1000 740

  "$DESIGNER" --script "$SCRIPT" >"$WORK/$STAGE/designer.log" 2>&1 &
  PROGRAM_PID=$!
  local Seen=""
  while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    [ -n "$Seen" ] || Seen=$(xdotool search --onlyvisible --name "^KV Library \(all components\) Demo\$" 2>/dev/null | head -n 1)
    sleep 0.2
  done
  wait "$PROGRAM_PID"
  local Code=$?
  PROGRAM_PID=""
  [ "$Code" -eq 0 ] || fail "$STAGE: the designer exited $Code: $(cat "$WORK/$STAGE/designer.log")"
  [ -n "$Seen" ] || fail "$STAGE: the designed form's window never showed its title"
  cmp -s "$WORK/expected.dfm" "$WORK/saved.dfm" ||
    fail "$STAGE: the saved form differs: $(diff "$WORK/expected.dfm" "$WORK/saved.dfm")"
  echo "$STAGE: the designer built the form and saved the expected description"
  end_all "$WM_PID" "$XVFB_PID"
  trap - EXIT
}

check_stage openbox
