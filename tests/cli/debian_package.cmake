# cpack -G DEB makes a package that unpacks into a clean root and builds the README's example
# program from there, with find_package(KVLib) and with pkg-config.
find_program(DPKG_DEB dpkg-deb)
find_program(CPACK_PROGRAM cpack HINTS ${CMAKE_COMMAND}/..)
if(NOT DPKG_DEB OR NOT CPACK_PROGRAM)
  message("KV-TEST-SKIPPED: dpkg-deb or cpack is not installed")
  return()
endif()
set(Work ${KV_BINARY_DIR}/cli-debian)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work}/root)
include(${CMAKE_CURRENT_LIST_DIR}/lib/ConsumerSteps.cmake)

execute_process(COMMAND ${CPACK_PROGRAM} -G DEB -B ${Work}/deb
                WORKING_DIRECTORY ${KV_BINARY_DIR}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
file(GLOB Debs ${Work}/deb/*.deb)
if(NOT Result EQUAL 0 OR NOT Debs)
  message(FATAL_ERROR "cpack -G DEB failed (${Result}):\n${Out}\n${Err}")
endif()
list(GET Debs 0 Deb)
execute_process(COMMAND ${DPKG_DEB} -x ${Deb} ${Work}/root RESULT_VARIABLE Result ERROR_VARIABLE Err)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${Deb} failed:\n${Err}")
endif()
foreach(Needed usr/bin/kvform usr/bin/kvdesigner usr/include/kvlib/Forms.h usr/lib/cmake/KVLib/KVLibConfig.cmake
               usr/lib/pkgconfig/kvlib.pc)
  if(NOT EXISTS ${Work}/root/${Needed})
    message(FATAL_ERROR "The Debian package lacks ${Needed}")
  endif()
endforeach()

kv_consumer_build_cmake(${Work}/root/usr ${Work}/with-cmake)
kv_consumer_build_pkgconfig(${Work}/root/usr/lib/pkgconfig ${Work}/with-pkgconfig)
