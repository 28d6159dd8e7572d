# Running kvdesigner on a script in a test, and checking the description it saved. The
# including script sets Designer, Kvform and Work (an empty directory) first.
include(${CMAKE_CURRENT_LIST_DIR}/ScriptRun.cmake)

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
