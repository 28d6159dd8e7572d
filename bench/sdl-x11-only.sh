#!/usr/bin/env bash
# What SDL2 itself costs at start-up: builds SDL2 from Debian's own source package with nothing
# but the X11 video driver (no audio, Wayland, KMS, D-Bus, joysticks...), links the SDL backend
# module against it and runs bench/startup.sh with that module as one more line. An experiment
# for the figures, not a way to build the project: programs use SDL2 as Debian ships it.
#
#   bench/sdl-x11-only.sh BUILD_DIR [RUNS]     (BUILD_DIR: a benchmark build, as ./kv bench makes)
#
# The source comes through apt from a private list of Debian's source index, so apt checks the
# archive's signature and the files' hashes; nothing in the system's apt settings changes. The
# work (about 2 minutes on two cores the first time) stays in BUILD_DIR/sdl-x11-only.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:?usage: sdl-x11-only.sh BUILD_DIR [RUNS]}" && pwd)
RUNS=${2:-11}
WORK=$BUILD/sdl-x11-only
PACKAGE=libsdl2
mkdir -p "$WORK"

say() { printf '==> %s\n' "$*"; }

if [ ! -f "$WORK/prefix/lib/libSDL2.a" ]; then
  say "Fetching Debian's $PACKAGE source"
  APT=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$WORK/apt/sources"
    -o Dir::State::Lists="$WORK/apt/lists" -o Dir::Cache="$WORK/apt/cache")
  mkdir -p "$WORK/apt/sources" "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial"
  . /etc/os-release
  cat >"$WORK/apt/sources/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get "${APT[@]}" update -qq
  rm -rf "$WORK/src" && mkdir -p "$WORK/src"
  (cd "$WORK/src" && apt-get "${APT[@]}" source --download-only -qq "$PACKAGE")
  tar -xzf "$WORK"/src/*.orig.tar.gz -C "$WORK/src"
  SOURCE=$(find "$WORK/src" -mindepth 1 -maxdepth 1 -type d -name 'SDL2-*' | head -n 1)

  say "Building SDL2 with the X11 video driver only"
  cmake -S "$SOURCE" -B "$WORK/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WORK/prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_WAYLAND=OFF -DSDL_KMSDRM=OFF -DSDL_OFFSCREEN=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_DBUS=OFF \
    -DSDL_IBUS=OFF -DSDL_RPI=OFF -DSDL_VIVANTE=OFF -DSDL_RPATH=OFF >/dev/null
  cmake --build "$WORK/sdl-build" >/dev/null
  cmake --install "$WORK/sdl-build" >/dev/null
fi

say "Linking the SDL backend module against it"
PKG_CONFIG_PATH="$WORK/prefix/lib/pkgconfig" cmake -S "$ROOT" -B "$WORK/kv-build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF >/dev/null
cmake --build "$WORK/kv-build" --target kvsdl >/dev/null
MODULE=$(find "$WORK/kv-build" -name 'kvbackend-sdl.so' | head -n 1)
if readelf -d "$MODULE" | grep -q 'libSDL2'; then
  echo "sdl-x11-only.sh: $MODULE still loads Debian's libSDL2" >&2
  exit 1
fi

STARTUP_EXTRA_MODULE="$(dirname "$MODULE")" "$ROOT/bench/startup.sh" "$BUILD" "$RUNS"
