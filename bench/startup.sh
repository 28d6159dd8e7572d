#!/usr/bin/env bash
# Start-up of the demo against its FLTK 1.3 peer, side by side on one virtual X server: each
# program draws its first frame, saves it as a PNG and ends (`--screenshot FILE`), several
# times; /usr/bin/time -v measures CPU time (user + system) and peak memory (maximum resident
# set). The median of the runs is shown, and the demo once more without a window system.
#
#   bench/startup.sh BUILD_DIR [RUNS]      (./kv bench runs it on build-bench)
set -euo pipefail

BUILD=${1:?usage: startup.sh BUILD_DIR [RUNS]}
RUNS=${2:-11}
DEMO=$BUILD/demo/kvdemo
PEER=$BUILD/bench/fltk_demo
WORK=$(mktemp -d)
trap 'kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT

for p in "$DEMO" "$PEER" /usr/bin/time; do
  [ -x "$p" ] || { echo "startup.sh: $p is missing" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing" >&2; exit 2; }

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$WORK/display")"
# The same surroundings for both: no session bus, no sound.
export DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

# measure NAME COMMAND...: prints "NAME cpu-ms peak-kB libraries" from the median run.
measure() {
  local Name=$1
  shift
  local Cpu=() Peak=()
  for _ in $(seq "$RUNS"); do
    /usr/bin/time -v -o "$WORK/time" "$@" >/dev/null 2>"$WORK/err" ||
      { cat "$WORK/err" >&2; echo "startup.sh: $Name failed" >&2; exit 1; }
    Cpu+=("$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%d", (u + s) * 1000 }' "$WORK/time")")
    Peak+=("$(awk -F': ' '/Maximum resident/ { print $2 }' "$WORK/time")")
  done
  local MedianCpu MedianPeak
  MedianCpu=$(printf '%s\n' "${Cpu[@]}" | sort -n | sed -n "$(((RUNS + 1) / 2))p")
  MedianPeak=$(printf '%s\n' "${Peak[@]}" | sort -n | sed -n "$(((RUNS + 1) / 2))p")
  printf '%-28s %8s ms %10s kB\n' "$Name" "$MedianCpu" "$MedianPeak"
}

echo "median of $RUNS runs on $DISPLAY: CPU time (user + system), peak memory (max RSS)"
measure "FLTK 1.3 peer" "$PEER" --screenshot "$WORK/fltk.png"
measure "kvdemo (SDL2)" env KV_BACKEND=sdl "$DEMO" --screenshot "$WORK/kvdemo.png"
measure "kvdemo (headless)" env KV_BACKEND=headless "$DEMO" --screenshot "$WORK/headless.png"
