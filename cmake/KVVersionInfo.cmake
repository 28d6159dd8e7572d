# kv_version_info(<target> <key> <value> [<key> <value>...])
#
# Gives a program its version information: the standard version block (the strings in the
# order given, filed under US English in Unicode, with its translation entry and the fixed
# version numbers taken from the "FileVersion" and "ProductVersion" strings), stored in the
# program's ELF section .kvversion, where GetFileVersionInfoA finds it.
#
# A small generator program, built first, writes the block as a C++ array placed in that
# section; the array is marked as used so the linker keeps it.
set(KV_VERSION_BLOCK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/KVVersionBlock.cpp
                             ${CMAKE_CURRENT_LIST_DIR}/../platform/os/VersionBlock.cpp)
set(KV_VERSION_BLOCK_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/../platform/os
                             ${CMAKE_CURRENT_LIST_DIR}/../platform/graphics
                             ${CMAKE_CURRENT_LIST_DIR}/../platform/runtime)

function(kv_version_info target)
  list(LENGTH ARGN count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "kv_version_info(${target} ...) takes pairs of a key and a value")
  endif()
  if(NOT TARGET kv_version_block)
    add_executable(kv_version_block ${KV_VERSION_BLOCK_SOURCES})
    target_include_directories(kv_version_block PRIVATE ${KV_VERSION_BLOCK_INCLUDE})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND kv_version_block ${out} ${ARGN}
    DEPENDS kv_version_block
    COMMENT "Writing the version information of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
