# The demo window and its dialogs as openbox sees them on Xvfb (tests/cli/sdl_demo_window.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_demo_window.sh 120 "The demo window under openbox failed"
                ${KV_BINARY_DIR}/demo/kvdemo ${KV_SOURCE_DIR} ${KV_BINARY_DIR}/cli-sdl-demo-window)
