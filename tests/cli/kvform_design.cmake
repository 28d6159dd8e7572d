# kvform --design reads a description as the form designer does: a gradient button's stored
# preset acts and stays stored. Without the switch the preset is a run-time no-op and is lost.
set(Tool ${KV_BINARY_DIR}/tools/kvform)
set(Work ${KV_BINARY_DIR}/cli-kvform-design)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})

file(WRITE ${Work}/preset.dfm "object Form1: TForm1
  ClientHeight = 60
  ClientWidth = 120
  object KVGradButton1: TKVGradButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Preset'
    Presets = Encarta
  end
end
")

# normalize(<output variable> <arguments>...)
function(normalize Var)
  execute_process(COMMAND ${Tool} normalize ${Work}/preset.dfm ${ARGN} WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "kvform normalize ${ARGN} exited ${Result}:\n${Out}\n${Err}")
  endif()
  set(${Var} "${Out}" PARENT_SCOPE)
endfunction()

normalize(Designed --design)
foreach(Line "Width = 86" "Height = 22" "Presets = Encarta" "Gradient.Style = gsNone"
             "ShowHoverFrame = False")
  if(NOT Designed MATCHES "\n +${Line}\n")
    message(FATAL_ERROR "with --design, '${Line}' is missing:\n${Designed}")
  endif()
endforeach()

normalize(Running)
if(Running MATCHES "Presets" OR NOT Running MATCHES "\n +Width = 75\n")
  message(FATAL_ERROR "without --design the preset acted:\n${Running}")
endif()

execute_process(COMMAND ${Tool} render ${Work}/preset.dfm -o ${Work}/designed.png --design
                WORKING_DIRECTORY ${Work} RESULT_VARIABLE Result OUTPUT_VARIABLE Out
                ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT EXISTS ${Work}/designed.png)
  message(FATAL_ERROR "kvform render --design exited ${Result}:\n${Out}\n${Err}")
endif()
