# A display that is named but cannot be opened: SDL must not fall back to its offscreen driver,
# where the demo would wait forever for input from a window nobody sees. The automatic choice
# draws on the headless screen and says why on standard error; KV_BACKEND=sdl ends the program
# (status 69) with a message that names the display; SDL_VIDEODRIVER cannot pick a driver without windows.
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-sdl-no-display)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})

# A display number nobody serves: no socket, no lock file.
set(Number 4093)
while(EXISTS /tmp/.X11-unix/X${Number} OR EXISTS /tmp/.X${Number}-lock)
  math(EXPR Number "${Number} + 1")
endwhile()
set(ENV{DISPLAY} ":${Number}")
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{KV_BACKEND})
unset(ENV{SDL_VIDEODRIVER})
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")

# run(<expected exit code> <regex of stdout> <regex of stderr> [ENV ...] )
function(run Expected OutPattern ErrPattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${Demo} WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
  if(NOT Result STREQUAL "${Expected}" OR NOT Out MATCHES "${OutPattern}"
     OR NOT Err MATCHES "${ErrPattern}")
    message(FATAL_ERROR "kvdemo with ${ARGN} DISPLAY=$ENV{DISPLAY} exited ${Result} (expected "
                        "${Expected}, '${OutPattern}', '${ErrPattern}'):\n${Out}\n${Err}")
  endif()
endfunction()

run(0 "No display: the demo window was drawn headless into kvdemo.png"
    "kvdemo: no windows on the display: the display \":${Number}\" cannot be opened .*; drawing on the headless screen instead")
if(NOT EXISTS ${Work}/kvdemo.png)
  message(FATAL_ERROR "the automatic choice drew no picture")
endif()
run(69 "^$" "kvdemo: The SDL backend cannot start: the display \":${Number}\" cannot be opened \\(x11: "
    KV_BACKEND=sdl)
run(69 "^$" "The SDL backend cannot start: SDL_VIDEODRIVER=offscreen names no driver that shows windows"
    KV_BACKEND=sdl SDL_VIDEODRIVER=offscreen)
run(69 "^$" "The SDL backend cannot start: SDL_VIDEODRIVER=dummy names no driver"
    KV_BACKEND=sdl SDL_VIDEODRIVER=dummy)
run(64 "^$" "kvdemo: KV_BACKEND must be \"sdl\" or \"headless\", not \"x11\"" KV_BACKEND=x11)
