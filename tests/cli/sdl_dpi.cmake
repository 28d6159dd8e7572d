# The demo at 200 % on Xvfb, the scale read from Xft.dpi through the SDL backend
# (tests/cli/sdl_dpi.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_dpi.sh 150 "The demo at 200 % under Xvfb failed"
                ${KV_BINARY_DIR}/demo/kvdemo ${KV_BINARY_DIR}/cli-sdl-dpi)
