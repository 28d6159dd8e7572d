# The demo's labels driven by a script: the mouse moves over KVLabel1, the expectations about
# the labels hold, and the screenshot after the move (${KV_BINARY_DIR}/cli-kvdemo-labels/
# hover.png) shows KVLabel1 in its hover colours.
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-kvdemo-labels)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

file(WRITE ${Work}/hover.kvs "# KVLabel1 under the mouse
move KVLabel1
expect KVLabel1.Caption 'KVLabel1'
expect KVLabel1.TextColors.Colors.HoverColor clWindowText
expect KVLabel1.TextColors.LightColors.HoverColor clHighlightText
expect KVLabel2.Enabled False
expect KVLabel3.Enabled False
expect KVLabel4.Caption '(Defaults)'
expect KVLabel5.Caption 'KVSplitter ->'
expect KVLabel5.Left 120
screenshot ${Work}/hover.png
press
release
expect KVLabel1.Left 40
expect KVLabel1.Top 148
")
execute_process(COMMAND ${Demo} --script ${Work}/hover.kvs WORKING_DIRECTORY ${Work}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "kvdemo exited ${Result} on the label script:\n${Out}\n${Err}")
endif()
if(NOT EXISTS ${Work}/hover.png)
  message(FATAL_ERROR "the label script's screenshot was not written")
endif()
