# The notes window (a memo, a list box, a scroll box) driven by its script on the headless
# screen: typing, copying, selecting and scrolling, each checked by the script's expectations;
# a wrong expectation fails with both values.
set(Probe ${KV_BINARY_DIR}/tests/kvprobe)
set(Work ${KV_BINARY_DIR}/cli-controls-script)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
set(ENV{KV_BACKEND} headless)

execute_process(COMMAND ${Probe} script ${CMAKE_CURRENT_LIST_DIR}/NotesForm.dfm
                        ${CMAKE_CURRENT_LIST_DIR}/NotesScript.kvs
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT Out STREQUAL "'KV notes'\n")
  message(FATAL_ERROR "the notes script failed (${Result}):\n${Out}\n${Err}")
endif()

file(WRITE ${Work}/wrong.kvs "click ListBox1 20 32\nexpect ListBox1.ItemIndex 5\n")
execute_process(COMMAND ${Probe} script ${CMAKE_CURRENT_LIST_DIR}/NotesForm.dfm ${Work}/wrong.kvs
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 3 OR NOT Err MATCHES "Script line 2: ListBox1.ItemIndex is 2, expected 5")
  message(FATAL_ERROR "a wrong expectation did not fail as it should (${Result}):\n${Out}\n${Err}")
endif()
