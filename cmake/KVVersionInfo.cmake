# kv_version_info(<target> <key> <value> [<key> <value>...])
#
# Gives a program its version information: the standard version block (the strings in the
# order given, filed under US English in Unicode, with its translation entry and the fixed
# version numbers taken from the "FileVersion" and "ProductVersion" strings), stored in the
# program's ELF section .kvversion, where GetFileVersionInfoA finds it and the about box and
# kvversion read it.
#
# A small generator program writes the block as a C++ array placed in that section; the array
# is marked as used so the linker keeps it. KV_VERSION_BLOCK_TOOL names the generator: the
# source tree builds it (target kv_version_block), an installation brings it
# (KV::kv_version_block, set by find_package(KVLib)).
function(kv_version_info target)
  list(LENGTH ARGN count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "kv_version_info(${target} ...) takes pairs of a key and a value")
  endif()
  if(NOT KV_VERSION_BLOCK_TOOL OR NOT TARGET ${KV_VERSION_BLOCK_TOOL})
    message(FATAL_ERROR "kv_version_info: the version block generator is not known "
                        "(find_package(KVLib) brings it)")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${KV_VERSION_BLOCK_TOOL} ${out} ${ARGN}
    DEPENDS ${KV_VERSION_BLOCK_TOOL}
    COMMENT "Writing the version information of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
