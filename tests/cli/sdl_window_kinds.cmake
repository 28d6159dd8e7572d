# Each kind of form as a window manager sees it (tests/cli/sdl_window_kinds.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_window_kinds.sh 120 "A kind of form is not the kind of window it should be"
                ${KV_BINARY_DIR}/tests/kvprobe ${KV_BINARY_DIR}/cli-sdl-window-kinds)
