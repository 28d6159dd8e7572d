# Runs the SDL backend's tests against a virtual X server of their own, so real windows,
# presenting, the clipboard and the event translation are exercised where no display exists.
# xvfb-run -a picks a free display number, so parallel runs do not collide. Every test starts
# and ends SDL; -noreset keeps the server from resetting each time its last client leaves, which
# would race with the next test's first requests.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "xvfb-run is not installed: the SDL smoke test has nothing to run on")
  return()
endif()

# SDL opens a D-Bus session when one is configured and libdbus keeps part of it until the
# process ends, which LeakSanitizer would blame on us; the virtual display needs no bus.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
unset(ENV{WAYLAND_DISPLAY})
set(ENV{KV_SDL_TESTS} 1)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset"
          ${KV_BINARY_DIR}/tests/kvtests_platform --gtest_filter=SdlBackendTest.*:SdlBackendX11.*
  RESULT_VARIABLE Result
  OUTPUT_VARIABLE Output
  ERROR_VARIABLE Errors
  TIMEOUT 120)

if(NOT Result EQUAL 0)
  message(FATAL_ERROR "The SDL backend tests failed under Xvfb (${Result}):\n${Output}\n${Errors}")
endif()
# A skip would mean the display never reached the tests.
if(Output MATCHES "SKIPPED" OR NOT Output MATCHES "PASSED")
  message(FATAL_ERROR "The SDL backend tests did not run under Xvfb:\n${Output}\n${Errors}")
endif()
