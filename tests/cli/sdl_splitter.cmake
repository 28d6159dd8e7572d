# The demo's splitter dragged with xdotool on a real X server (Xvfb) through the SDL backend
# (tests/cli/sdl_splitter.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_splitter.sh 150 "The splitter under Xvfb failed"
                ${KV_BINARY_DIR}/demo/kvdemo ${KV_BINARY_DIR}/cli-sdl-splitter)
