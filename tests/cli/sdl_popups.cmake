# Popup menus and combo box lists on a real X server, bare and under openbox
# (tests/cli/sdl_popups.sh), and the end of a script there.
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_popups.sh 120 "A popup did not show as it opened"
                ${KV_BINARY_DIR}/tests/kvprobe ${KV_BINARY_DIR}/cli-sdl-popups
                ${KV_BINARY_DIR}/demo/kvdemo)
