# The demo's splitter dragged with xdotool on a real X server (Xvfb) through the SDL backend
# (tests/cli/sdl_splitter.sh). Says "KV-TEST-SKIPPED" when there is no Xvfb to run on.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_splitter.sh ${KV_BINARY_DIR}/demo/kvdemo
          ${KV_BINARY_DIR}/cli-sdl-splitter
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Errors
  TIMEOUT 150)
message("${Output}")
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "The splitter under Xvfb failed (${Result}):\n${Errors}")
endif()
