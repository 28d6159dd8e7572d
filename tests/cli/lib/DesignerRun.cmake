# Running kvdesigner on a script in a test, and checking the description it saved. The
# including script sets Work, the folder of its files, first; it is emptied here, and the
# designer runs headless.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptRun.cmake)

set(Designer ${KV_BINARY_DIR}/tools/kvdesigner)
set(Kvform ${KV_BINARY_DIR}/tools/kvform)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

# How a new form's description starts: the lines before its components.
set(FormHead "object Form1: TForm1
  Left = 200
  Top = 120
  Width = 408
  Height = 327
  Caption = 'Form1'
  Color = clBtnFace
  ParentColor = False
  Visible = False
  ClientHeight = 300
  ClientWidth = 400
  PixelsPerInch = 96
  TextHeight = 13
")

# Steps that save the designed form as ${Work}/saved.dfm: Save As, whose dialog opens with the
# focus in its file name field.
set(SaveSteps "click Designer.SaveAsButton
key Ctrl+A
type ${Work}/saved.dfm
key Enter
")
# Closing the designer and giving the changes up, for a script that leaves them unsaved.
set(GiveUpSteps "key Ctrl+Q
click SaveChangesDialog.NoButton
")

# design(<expected exit code> <form file or ""> <script> <regex the output must match>)
# Runs the designer on the script, which may save into ${Work}/saved.dfm.
function(design Expected Form Script Pattern)
  file(REMOVE ${Work}/saved.dfm)
  kv_script_expect(${Designer} "${Expected}" "${Script}" "${Pattern}" ${Work} ${Form})
endfunction()

# saved_equals(<expected text>): the saved description is the text, and normalizing it changes
# nothing.
function(saved_equals Expected)
  file(READ ${Work}/saved.dfm Saved)
  if(NOT Saved STREQUAL Expected)
    message(FATAL_ERROR "saved:\n${Saved}\nexpected:\n${Expected}")
  endif()
  execute_process(COMMAND ${Kvform} normalize ${Work}/saved.dfm OUTPUT_VARIABLE Normal
                  RESULT_VARIABLE Result TIMEOUT 60)
  if(NOT Result EQUAL 0 OR NOT Normal STREQUAL Saved)
    message(FATAL_ERROR "kvform normalize (${Result}) changes the saved form:\n${Normal}")
  endif()
endfunction()
