# Steps shared by the consumer and Debian package tests: build the README's example program
# against an installed KV Library and run its script.
#
# The test build is instrumented with the sanitizers, so the installed libraries are too and
# the example must be built the same way.
set(KV_EXAMPLE ${KV_SOURCE_DIR}/examples/hello)
set(KV_CONSUMER_FLAGS "")
if(KV_SANITIZE)
  set(KV_CONSUMER_FLAGS "-fsanitize=address,undefined")
endif()

# Installs the build into Prefix, as a user does.
function(kv_install_into Prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${KV_BINARY_DIR} --prefix ${Prefix}
                  RESULT_VARIABLE Result OUTPUT_QUIET ERROR_VARIABLE Errors)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${Result}):\n${Errors}")
  endif()
endfunction()

# Runs the example's script, and reads the example's version information with the installed
# kvversion when a prefix is given.
function(kv_consumer_run What Program Dir)
  execute_process(COMMAND ${Program} --script ${KV_EXAMPLE}/hello.txt WORKING_DIRECTORY ${Dir}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${What}: the example's script failed (${Result}):\n${Out}\n${Err}")
  endif()
  # Real windows: the program loads the SDL module of the installation it was built against,
  # found through its run path before the build folder, and a display that cannot open ends it
  # with the reason and status 69 instead of an abort.
  if(KV_CONSUMER_MODULE_DIR)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env KV_BACKEND=sdl DISPLAY=:4094 LD_DEBUG=libs
                            --unset=WAYLAND_DISPLAY --unset=KV_MODULE_DIR ${Program}
                    RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
    string(REGEX REPLACE "/[^/]+/[^/]+/\\.\\./\\.\\." "" Loaded "${Err}")
    if(NOT Result EQUAL 69 OR NOT Err MATCHES "hello: The SDL backend cannot start: "
       OR NOT Loaded MATCHES "calling init: ${KV_CONSUMER_MODULE_DIR}/kvbackend-sdl.so")
      message(FATAL_ERROR "${What}: KV_BACKEND=sdl without a display exited ${Result}, expected "
                          "69, the reason, and the module of ${KV_CONSUMER_MODULE_DIR}:\n${Err}")
    endif()
  endif()
  if(KV_CONSUMER_KVVERSION)
    execute_process(COMMAND ${KV_CONSUMER_KVVERSION} ${Program} RESULT_VARIABLE Result
                    OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
    if(NOT Result EQUAL 0 OR NOT Out MATCHES "\nFileDescription=A first program with the KV Library\nFileVersion=1.0.0\n")
      message(FATAL_ERROR "${What}: kvversion finds no version information (${Result}):\n${Out}\n${Err}")
    endif()
  endif()
endfunction()

# Configures and builds the CMake project in Source with find_package(KVLib) finding the
# installation in Prefix; a failure ends the test, naming What.
function(kv_consumer_cmake_build What Source Prefix Build)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${Source} -B ${Build} -DCMAKE_PREFIX_PATH=${Prefix}
            -DCMAKE_CXX_COMPILER=${KV_CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${KV_CONSUMER_FLAGS}"
    RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
  if(Result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${Build}
                    RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
  endif()
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${What} did not build (${Result}):\n${Out}\n${Err}")
  endif()
endfunction()

# The example with find_package(KVLib), the prefix given as CMAKE_PREFIX_PATH.
function(kv_consumer_build_cmake Prefix Build)
  kv_consumer_cmake_build("the example with find_package(KVLib)" ${KV_EXAMPLE} ${Prefix} ${Build})
  kv_consumer_run("find_package build" ${Build}/hello ${Build})
endfunction()

# The example with its Makefile and pkg-config, in a copy of its folder.
function(kv_consumer_build_pkgconfig PcDir Build)
  file(MAKE_DIRECTORY ${Build})
  file(COPY ${KV_EXAMPLE}/hello.cpp ${KV_EXAMPLE}/MainForm.dfm ${KV_EXAMPLE}/Makefile
       DESTINATION ${Build})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${PcDir} CXX=${KV_CXX_COMPILER}
            "CXXFLAGS=${KV_CONSUMER_FLAGS}" make
    WORKING_DIRECTORY ${Build} RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "pkg-config build of the example failed (${Result}):\n${Out}\n${Err}")
  endif()
  kv_consumer_run("pkg-config build" ${Build}/hello ${Build})
endfunction()

# The designer plug-in example (examples/designer-plugin) built with find_package(KVLib) against
# the installation in Prefix, and loaded by the installed designer: its lamp is in the palette
# and is placed and saved like the library's own components.
function(kv_consumer_build_plugin Prefix Build)
  kv_consumer_cmake_build("the designer plug-in example" ${KV_SOURCE_DIR}/examples/designer-plugin
                          ${Prefix} ${Build})
  file(WRITE ${Build}/lamp.dfm "object Form1: TForm1\nend\n")
  file(WRITE ${Build}/lamp.kvs "expect Designer.PaletteTLamp.Hint 'TLamp'
click Designer.PaletteTLamp
click Form1 16 16
click Designer.SaveButton
")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env KV_BACKEND=headless --unset=DISPLAY
                          ${Prefix}/bin/kvdesigner ${Build}/lamp.dfm --plugin ${Build}/libkvlamp.so
                          --script ${Build}/lamp.kvs
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
  file(READ ${Build}/lamp.dfm Saved)
  if(NOT Result EQUAL 0 OR NOT Saved MATCHES "object Lamp1: TLamp\n")
    message(FATAL_ERROR "the installed designer with the plug-in (${Result}):\n${Out}\n${Err}")
  endif()
endfunction()
