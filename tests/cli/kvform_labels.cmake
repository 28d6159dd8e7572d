# kvform renders a form with one label per text style, enabled and disabled, and one per
# ellipsis style (KVLabelStyles.dfm beside this file); the picture stays in the build folder
# for a look: ${KV_BINARY_DIR}/cli-kvform-labels/labels.png.
set(Tool ${KV_BINARY_DIR}/tools/kvform)
set(Work ${KV_BINARY_DIR}/cli-kvform-labels)
set(Form ${CMAKE_CURRENT_LIST_DIR}/KVLabelStyles.dfm)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})

# A label that shortens its caption does not size itself; the others do, after loading.
file(WRITE ${Work}/check.kvs "expect Ellipsis2.AutoSize False
expect Ellipsis3.EllipsesStyle esPath
expect Ellipsis3.Width 200
expect Enabled6.ShadowIndent 3
expect Disabled2.Enabled False
expect Enabled1.AutoSize True
move Enabled2
")
execute_process(COMMAND ${Tool} render ${Form} -o ${Work}/labels.png --script ${Work}/check.kvs
                WORKING_DIRECTORY ${Work}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT EXISTS ${Work}/labels.png)
  message(FATAL_ERROR "kvform render of the label styles exited ${Result}:\n${Out}\n${Err}")
endif()
execute_process(COMMAND ${Tool} check ${Form} RESULT_VARIABLE Result OUTPUT_VARIABLE Out
                ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT Out STREQUAL "ok\n")
  message(FATAL_ERROR "kvform check of the label styles (${Result}):\n${Out}\n${Err}")
endif()
