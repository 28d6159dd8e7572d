# The demo's hyperlink label under a script: the mouse over it gives the hand cursor, and the
# screenshot shows it in its hover colour.
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-kvdemo-urllabel)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

file(WRITE ${Work}/hover.kvs "expect KVUrlLabel1.Url ''
expect KVUrlLabel1.NewWindow True
move KVUrlLabel1
expect KVUrlLabel1.Cursor crHandPoint
screenshot ${Work}/hover.png
")
execute_process(COMMAND ${Demo} --script ${Work}/hover.kvs WORKING_DIRECTORY ${Work}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT EXISTS ${Work}/hover.png)
  message(FATAL_ERROR "kvdemo hover script (${Result}):\n${Out}\n${Err}")
endif()
