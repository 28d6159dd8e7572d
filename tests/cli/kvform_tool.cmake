# kvform on description files: a good one is "ok", normalizes to the library's own text and
# renders to a PNG; a misspelt property names its line and column and exits 1.
set(Tool ${KV_BINARY_DIR}/tools/kvform)
set(Work ${KV_BINARY_DIR}/cli-kvform)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})

# kvform(<expected exit code> <regex the output must match> <arguments>...)
function(kvform Expected Pattern)
  execute_process(COMMAND ${Tool} ${ARGN} WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
  if(NOT Result STREQUAL "${Expected}" OR NOT "${Out}${Err}" MATCHES "${Pattern}")
    message(FATAL_ERROR "kvform ${ARGN} exited ${Result} (expected ${Expected}, output matching "
                        "'${Pattern}'):\n${Out}\n${Err}")
  endif()
  set(Output "${Out}" PARENT_SCOPE)
endfunction()

# A form class of its own with a handler, as a program's forms have, and a control of the
# library that the tool itself never names.
file(WRITE ${Work}/good.dfm "object MainForm: TMainForm
  Left = 10
  Top = 10
  Caption = 'Checked'
  ClientHeight = 60
  ClientWidth = 120
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 120
    Height = 60
    Align = alClient
    BevelOuter = bvLowered
    Caption = 'Hi'
    TabOrder = 0
    OnClick = Panel1Click
    object Label1: TLabel
      Left = 4
      Top = 4
      Width = 20
      Height = 13
      Caption = '&Name'
    end
    object Bevel1: TBevel
      Left = 4
      Top = 30
      Width = 100
      Height = 2
    end
    object KVButton1: TKVButton
      Left = 40
      Top = 34
      Width = 75
      Height = 22
      Caption = 'OK'
      TabOrder = 1
    end
  end
end
")
kvform(0 "^ok\n$" check ${Work}/good.dfm)
kvform(0 "object MainForm: TMainForm" normalize ${Work}/good.dfm)
foreach(Line "BevelOuter = bvLowered" "OnClick = Panel1Click" "object Bevel1: TBevel"
             "object KVButton1: TKVButton")
  string(FIND "${Output}" "${Line}" At)
  if(At EQUAL -1)
    message(FATAL_ERROR "normalize lost '${Line}':\n${Output}")
  endif()
endforeach()
file(WRITE ${Work}/check.kvs "expect Panel1.Caption 'Hi'\nclick Panel1\n")
kvform(0 "rendered" render ${Work}/good.dfm -o ${Work}/good.png --script ${Work}/check.kvs)
if(NOT EXISTS ${Work}/good.png)
  message(FATAL_ERROR "kvform render wrote no picture")
endif()

file(WRITE ${Work}/misspelt.dfm "object Form1: TForm1
  Caption = 'x'
  object Panel1: TPanel
    BevelOutre = bvLowered
  end
end
")
# Editors jump from the FILE:LINE:COLUMN: form before the message; a file that cannot be read
# says why.
kvform(1 "^[^\n]*/misspelt.dfm:4:5: Line 4, column 5: Unknown property \"BevelOutre\" of TPanel"
       check ${Work}/misspelt.dfm)
kvform(1 "Cannot open file \"[^\n]*missing.dfm\": not found" check ${Work}/missing.dfm)
kvform(1 "Cannot open file \"[^\n]*\": it is a folder" check ${Work})
kvform(2 "usage" frobnicate ${Work}/good.dfm)

# An edit publishes its string as Text, as the classic edit does: a Caption is refused with its
# line, so a numeric edit can never be handed a text that is no number that way.
file(WRITE ${Work}/edit-caption.dfm "object Form1: TForm1
  object KVNumEdit1: TKVNumEdit
    Caption = 'abc'
  end
end
")
kvform(1 "Line 3, column 5: Unknown property \"Caption\" of TKVNumEdit" normalize
       ${Work}/edit-caption.dfm)
