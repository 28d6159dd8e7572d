# The demo's gradient button pressed through a script: while the left button is held the
# gradient's colours are exchanged, after the release they are back. The screenshots taken
# before, during and after the press are kept in the build folder for a look.
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-kvdemo-gradbutton)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

file(WRITE ${Work}/press.kvs "# the default centre ramp, reversed while pressed
expect KVGradButton1.Gradient.Style gsHorizCenter
screenshot ${Work}/released.png
move KVGradButton1
press left
expect KVGradButton1.Gradient.BeginColor clRed
expect KVGradButton1.Gradient.EndColor clYellow
screenshot ${Work}/pressed.png
release left
expect KVGradButton1.Gradient.BeginColor clYellow
expect KVGradButton1.Gradient.EndColor clRed
screenshot ${Work}/after.png
")
execute_process(COMMAND ${Demo} --script ${Work}/press.kvs WORKING_DIRECTORY ${Work}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "kvdemo exited ${Result}:\n${Out}\n${Err}")
endif()
foreach(Shot released pressed after)
  if(NOT EXISTS ${Work}/${Shot}.png)
    message(FATAL_ERROR "the script's screenshot ${Shot}.png was not written")
  endif()
endforeach()
