# kv_script_expect(<program> <expected exit code> <script text> <regex> <work folder> [args...])
#
# Writes the script to <work folder>/test.kvs and runs the program on it there, with the extra
# arguments before --script; the test ends with the program's output unless it exits with the
# expected code and its output (standard output, then standard error) matches the regex.
function(kv_script_expect Program Expected Script Pattern Work)
  file(WRITE ${Work}/test.kvs "${Script}")
  get_filename_component(Name ${Program} NAME)
  execute_process(COMMAND ${Program} ${ARGN} --script ${Work}/test.kvs WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 280)
  if(NOT Result STREQUAL "${Expected}")
    message(FATAL_ERROR "${Name} exited ${Result}, expected ${Expected}, for:\n${Script}\n"
                        "stdout:\n${Out}\nstderr:\n${Err}")
  endif()
  if(NOT "${Out}${Err}" MATCHES "${Pattern}")
    message(FATAL_ERROR "${Name}'s output does not match '${Pattern}':\n${Out}\n${Err}")
  endif()
endfunction()
