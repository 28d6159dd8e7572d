# Programs on a real X server that goes away under them (tests/cli/sdl_lost_display.sh). The
# script says "KV-TEST-SKIPPED" when there is no Xvfb to run on; CTest then reports a skip.
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_lost_display.sh ${KV_BINARY_DIR}/demo/kvdemo
          ${KV_BINARY_DIR}/tests/kvprobe ${KV_BINARY_DIR}/cli-sdl-lost-display
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Errors
  TIMEOUT 200)
message("${Output}")
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "A program did not end properly when its display was lost (${Result}):\n${Errors}")
endif()
