#!/usr/bin/env bash
# The notes example on a real X server through the SDL backend, bare and under openbox. First its
# script drives it (the file dialogs, the search and replace dialogs and the menu bar's
# drop-downs open as real windows on the way) and the saved file must hold the edited text. Then
# the saved file is opened in a second run, and the screen's pixels show the window's menu bar,
# the memo's first row and the status bar; a click on "File" opens its drop-down at once.
#
#   sdl_notes_example.sh NOTES_PROGRAM SCRIPT WORK_DIR
# Prints "KV-TEST-SKIPPED: ..." and exits 0 when Xvfb or xdotool is missing. Without openbox the
# run under a window manager fails: ./kv test installs it.
set -u

NOTES=$1
SCRIPT=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/lib/XServer.sh"

need_tools Xvfb xdotool

check_stage() {
  STAGE=$1
  local Dir=$WORK/$STAGE
  mkdir -p "$Dir"
  printf 'The quick brown fox\njumps over the lazy dog\n' >"$Dir/in.txt"
  start_stage "$STAGE" "$Dir"

  PROGRAM_LOG=$Dir/notes.log
  (cd "$Dir" && timeout 120 "$NOTES" --script "$SCRIPT") >"$PROGRAM_LOG" 2>&1 ||
    fail "$STAGE: the script failed: $(cat "$PROGRAM_LOG")"
  grep -q "^'out.txt - Notes'" "$PROGRAM_LOG" || fail "$STAGE: the script did not get through"
  [ "$(cat "$Dir/out.txt")" = "$(printf 'The quick brown cat\njumps over the busy dog\nThe cat sleeps.')" ] ||
    fail "$STAGE: the saved note is: $(cat "$Dir/out.txt")"

  "$NOTES" "$Dir/out.txt" >"$Dir/shown.log" 2>&1 &
  PROGRAM_PID=$!
  locate_shown "out.txt - Notes"

  # The menu bar (19 pixels high above the client area): its captions, black on the menu face.
  local N
  N=$(count_in "$X" "$Y" 120 19 0 0 0)
  [ "$N" -ge 20 ] || fail "$STAGE: the menu bar shows no captions ($N black pixels)"
  # The memo's first row below the bar and the tabs: the saved text, black on white.
  N=$(count_in $((X + 4)) $((Y + 42)) 200 22 0 0 0)
  [ "$N" -ge 40 ] || fail "$STAGE: the memo's first row shows no text ($N black pixels)"
  # The status bar's first panel at the bottom: "Ln 1, Col 1".
  N=$(count_in $((X + 2)) $((Y + H - 18)) 100 16 0 0 0)
  [ "$N" -ge 10 ] || fail "$STAGE: the status bar shows no caret place ($N black pixels)"
  # "File" opens its drop-down below the bar, read right after the click: the menu's face,
  # which the empty end of the bar shows, covers most of the memo's white there.
  local Face
  Face=$(pixel $((X + W - 20)) $((Y + 9)))
  # shellcheck disable=SC2086 # the colour is three numbers
  N=$(count_in $((X + 4)) $((Y + 50)) 100 60 $Face)
  xdotool mousemove --sync $((X + 12)) $((Y + 9)) click 1
  sleep 0.3
  local M
  # shellcheck disable=SC2086
  M=$(count_in $((X + 4)) $((Y + 50)) 100 60 $Face)
  [ "$M" -ge $((N + 3000)) ] || fail "$STAGE: no drop-down below \"File\" ($N, then $M pixels of the menu face)"
  echo "$STAGE: the note was opened, edited, found in, replaced in and saved; the screen shows it and the drop-down ($N, then $M pixels of the menu face)"
  end_stage
}

rm -rf "$WORK"
mkdir -p "$WORK"
check_stage bare
check_stage openbox
