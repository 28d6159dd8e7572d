# The demo program under Xvfb with the SDL backend, driven by xdotool (tests/cli/sdl_demo.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_demo.sh 240 "The demo under Xvfb failed"
                ${KV_BINARY_DIR}/demo/kvdemo ${KV_SOURCE_DIR} ${KV_BINARY_DIR}/cli-sdl-demo)
