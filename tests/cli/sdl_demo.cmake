# The demo program under Xvfb with the SDL backend, driven by xdotool (tests/cli/sdl_demo.sh).
# The script says "KV-TEST-SKIPPED" when there is no Xvfb to run on; CTest then reports a skip.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_demo.sh ${KV_BINARY_DIR}/demo/kvdemo
          ${KV_SOURCE_DIR} ${KV_BINARY_DIR}/cli-sdl-demo
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Errors
  TIMEOUT 240)
message("${Output}")
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "The demo under Xvfb failed (${Result}):\n${Errors}")
endif()
