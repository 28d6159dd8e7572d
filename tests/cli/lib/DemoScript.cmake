# Steps shared by the tests that drive the demo program with a script, headless and then on
# SDL2 on a virtual display (Xvfb).

# kv_demo_script_run(<name> <script text> <work folder> [PROGRAM <path>] [launcher...]):
# writes the script to <work folder>/<name>.kvs and runs the demo program (kvdemo of this build
# unless PROGRAM names another) on it there, behind the launcher when one is given; a failed run
# ends the test with the program's output.
function(kv_demo_script_run Name Script Work)
  cmake_parse_arguments(PARSE_ARGV 3 Run "" "PROGRAM" "")
  if(NOT Run_PROGRAM)
    set(Run_PROGRAM ${KV_BINARY_DIR}/demo/kvdemo)
  endif()
  file(WRITE ${Work}/${Name}.kvs "${Script}")
  execute_process(COMMAND ${Run_UNPARSED_ARGUMENTS} ${Run_PROGRAM} --script ${Work}/${Name}.kvs
                  WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "kvdemo (${Name}) exited ${Result}:\nstdout:\n${Out}\nstderr:\n${Err}")
  endif()
endfunction()

# kv_demo_xvfb_launcher(<variable> <what ran>): the command that runs a program on a fresh
# Xvfb with the SDL backend, with the environment set for it; empty, with a note naming what
# ran headless only, where there is no xvfb-run or no SDL2 in this build.
function(kv_demo_xvfb_launcher Out What)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN OR NOT KV_WITH_SDL)
    message(STATUS "no xvfb-run or no SDL2 in this build: ${What} ran headless only")
    set(${Out} "" PARENT_SCOPE)
    return()
  endif()
  set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
  set(ENV{SDL_AUDIODRIVER} "dummy")
  set(ENV{KV_BACKEND} "sdl")
  set(${Out} ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -nolisten tcp" PARENT_SCOPE)
endfunction()
