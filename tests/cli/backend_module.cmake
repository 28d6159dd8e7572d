# The SDL backend is a module loaded only when a window system is used: a headless run of the
# demo must not load SDL or any library of the window system at all.
set(ENV{KV_BACKEND} headless)
set(ENV{LD_DEBUG} libs)
set(Shot ${KV_BINARY_DIR}/cli-backend-module.png)
execute_process(
  COMMAND ${KV_BINARY_DIR}/demo/kvdemo --screenshot ${Shot}
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Loaded
  TIMEOUT 120)
unset(ENV{LD_DEBUG})
file(REMOVE ${Shot})
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "kvdemo --screenshot failed headless (${Result}):\n${Output}")
endif()
foreach(library libSDL2 kvbackend-sdl libX11)
  if(Loaded MATCHES "calling init: [^\n]*${library}")
    message(FATAL_ERROR "A headless run of the demo loaded ${library}")
  endif()
endforeach()
if(NOT Loaded MATCHES "calling init: ")
  message(FATAL_ERROR "The dynamic linker did not report the libraries it loaded:\n${Loaded}")
endif()
