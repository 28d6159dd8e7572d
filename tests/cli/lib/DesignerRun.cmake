# Running kvdesigner on a script in a test, and checking the description it saved. The
# including script sets Designer, Kvform and Work (an empty directory) first.

# design(<expected exit code> <form file or ""> <script> <regex the output must match>)
# Runs the designer on the script, which may save into ${Work}/saved.dfm.
function(design Expected Form Script Pattern)
  file(WRITE ${Work}/test.kvs "${Script}")
  file(REMOVE ${Work}/saved.dfm)
  set(Args)
  if(Form)
    list(APPEND Args ${Form})
  endif()
  execute_process(COMMAND ${Designer} ${Args} --script ${Work}/test.kvs WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 280)
  if(NOT Result STREQUAL "${Expected}")
    message(FATAL_ERROR "kvdesigner exited ${Result}, expected ${Expected}, for:\n${Script}\n"
                        "stdout:\n${Out}\nstderr:\n${Err}")
  endif()
  if(NOT "${Out}${Err}" MATCHES "${Pattern}")
    message(FATAL_ERROR "kvdesigner's output does not match '${Pattern}':\n${Out}\n${Err}")
  endif()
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
