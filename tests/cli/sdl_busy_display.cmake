# A display that takes no new client (tests/cli/sdl_busy_display.sh). The script says
# "KV-TEST-SKIPPED" when there is no Xvfb to run on; CTest then reports a skip.
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_busy_display.sh ${KV_BINARY_DIR}/demo/kvdemo
          ${KV_BINARY_DIR}/cli-sdl-busy-display
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Errors
  TIMEOUT 240)
message("${Output}")
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "The demo on a busy display (${Result}):\n${Output}\n${Errors}")
endif()
