# The demo window and its dialogs as openbox sees them on Xvfb (tests/cli/sdl_demo_window.sh).
# The script says "KV-TEST-SKIPPED" when there is no Xvfb to run on; CTest then reports a skip.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_demo_window.sh ${KV_BINARY_DIR}/demo/kvdemo
          ${KV_SOURCE_DIR} ${KV_BINARY_DIR}/cli-sdl-demo-window
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Errors
  TIMEOUT 120)
message("${Output}")
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "The demo window under openbox failed (${Result}):\n${Errors}")
endif()
