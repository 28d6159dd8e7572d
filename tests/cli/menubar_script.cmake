# A form with a menu bar driven by its script on the headless screen: the bar's items, their
# sub-menus, the keyboard and a shortcut, each checked by the script's expectations.
set(Probe ${KV_BINARY_DIR}/tests/kvprobe)
set(ENV{KV_BACKEND} headless)

execute_process(COMMAND ${Probe} script ${CMAKE_CURRENT_LIST_DIR}/MenuBarForm.dfm
                        ${CMAKE_CURRENT_LIST_DIR}/MenuBarScript.kvs
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT Out STREQUAL "'KV menus'\n")
  message(FATAL_ERROR "the menu bar script failed (${Result}):\n${Out}\n${Err}")
endif()
