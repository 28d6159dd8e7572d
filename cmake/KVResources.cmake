# kv_embed_resources(<target> <file>...)
#
# Compiles form descriptions (*.dfm), bitmaps (*.bmp) and icons (*.png) into the binaries. Each
# file becomes a byte array that registers itself at start-up under a type and a name:
#   - a form description under "RCDATA" with the class name of its root object in capitals
#     ("object Form1: TForm1" gives TFORM1), which is how a form finds its own layout;
#   - a bitmap under "BITMAP" with its file name in capitals (upclick_left.bmp gives
#     UPCLICK_LEFT);
#   - an icon under "ICON" with its file name in capitals (mainicon.png gives MAINICON).
# Programs and shared libraries get the generated files as sources of their own. A static
# library gets them as a companion archive, <target>_resources, that every program linking the
# library takes whole: nothing in a program refers to a resource by symbol, so the linker would
# otherwise drop them.
#
# The same function serves the installed package (find_package(KVLib)), where the platform
# library is KV::kvplatform and the headers sit under <kvlib/...>.
set(KV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KVEmbedFile.cmake)
if(NOT DEFINED KV_PLATFORM_TARGET)
  set(KV_PLATFORM_TARGET kvplatform)
endif()
if(NOT DEFINED KV_RESOURCES_HEADER)
  set(KV_RESOURCES_HEADER Resources.h)
endif()

function(kv_embed_resources target)
  if(NOT ARGN)
    return()
  endif()
  set(generated)
  foreach(file ${ARGN})
    get_filename_component(file ${file} ABSOLUTE)
    get_filename_component(base ${file} NAME)
    string(MAKE_C_IDENTIFIER "${target}_${base}" ident)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${ident}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DHEADER=${KV_RESOURCES_HEADER}
              -P ${KV_EMBED_SCRIPT}
      DEPENDS ${file} ${KV_EMBED_SCRIPT}
      COMMENT "Embedding ${base}" VERBATIM)
    list(APPEND generated ${out})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    if(TARGET ${target}_resources)
      target_sources(${target}_resources PRIVATE ${generated})
    else()
      add_library(${target}_resources STATIC ${generated})
      target_link_libraries(${target}_resources PRIVATE ${KV_PLATFORM_TARGET})
      target_link_libraries(${target}
        INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_resources>")
    endif()
  else()
    target_sources(${target} PRIVATE ${generated})
  endif()
endfunction()
