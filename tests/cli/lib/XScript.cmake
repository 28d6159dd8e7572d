# Runs one of the shell scripts that test programs on an X server of their own (tests/cli/sdl_*.sh,
# which start it through lib/XServer.sh) and fails the test with WHAT and the script's words when
# it fails. A script says "KV-TEST-SKIPPED" when there is no Xvfb to run on; CTest then reports a
# skip.
#
#   kv_run_x_script(SCRIPT TIMEOUT WHAT ARGS...)
set(KV_X_SCRIPT_DIR ${CMAKE_CURRENT_LIST_DIR}/..)

function(kv_run_x_script Script Timeout What)
  # SDL opens a D-Bus session when one is configured and keeps part of it until the process
  # ends; the virtual display needs no bus.
  set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
  execute_process(
    COMMAND bash ${KV_X_SCRIPT_DIR}/${Script} ${ARGN}
    RESULT_VARIABLE Result
    OUTPUT_VARIABLE Output
    ERROR_VARIABLE Errors
    TIMEOUT ${Timeout})
  message("${Output}")
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${What} (${Result}):\n${Errors}")
  endif()
endfunction()
