# kvform --dpi: a description written at 96 dpi normalizes at 144 to the classic scaled layout,
# which normalizes back at 96 to the original; a resolution that makes no sense is a usage error.
set(Tool ${KV_BINARY_DIR}/tools/kvform)
set(Work ${KV_BINARY_DIR}/cli-kvform-dpi)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})

# kvform(<expected exit code> <arguments>...): the standard output lands in Output.
function(kvform Expected)
  execute_process(COMMAND ${Tool} ${ARGN} WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
  if(NOT Result STREQUAL "${Expected}")
    message(FATAL_ERROR "kvform ${ARGN} exited ${Result} (expected ${Expected}):\n${Out}\n${Err}")
  endif()
  set(Output "${Out}" PARENT_SCOPE)
endfunction()

function(expect_lines Text)
  foreach(Line ${ARGN})
    if(NOT Text MATCHES "\n *${Line}\n")
      message(FATAL_ERROR "expected the line '${Line}' in:\n${Text}")
    endif()
  endforeach()
endfunction()

file(WRITE ${Work}/at96.dfm "object ScaledForm: TForm
  Left = 50
  Top = 40
  ClientHeight = 201
  ClientWidth = 301
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 7
    Top = 51
    Width = 75
    Height = 25
    TabOrder = 0
  end
end
")

kvform(0 normalize at96.dfm --dpi 144)
expect_lines("${Output}" "ClientHeight = 302" "ClientWidth = 452" "PixelsPerInch = 144"
             "TextHeight = 20" "Left = 11" "Top = 77" "Width = 112" "Height = 37")
file(WRITE ${Work}/at144.dfm "${Output}")

kvform(0 normalize at144.dfm --dpi 96)
expect_lines("${Output}" "ClientHeight = 201" "ClientWidth = 301" "PixelsPerInch = 96"
             "TextHeight = 13" "Left = 7" "Top = 51" "Width = 75" "Height = 25")

# At twice the classic resolution the device scale does the work: the layout is the design's.
kvform(0 normalize at96.dfm --dpi 192)
expect_lines("${Output}" "PixelsPerInch = 96" "Left = 7" "Width = 75")

foreach(Bad 0 -96 abc 5000 "")
  kvform(2 normalize at96.dfm --dpi "${Bad}")
endforeach()
kvform(2 normalize at96.dfm --dpi)
kvform(2 normalize at96.dfm --dpi 144 --dpi 144)
