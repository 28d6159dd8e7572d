# Programs on a real X server that goes away under them (tests/cli/sdl_lost_display.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_lost_display.sh 200 "A program did not end properly when its display was lost"
                ${KV_BINARY_DIR}/demo/kvdemo ${KV_BINARY_DIR}/tests/kvprobe
                ${KV_BINARY_DIR}/cli-sdl-lost-display)
