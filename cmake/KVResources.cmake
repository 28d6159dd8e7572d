# kv_embed_resources(<target> <file>...)
#
# Compiles form descriptions (*.dfm) and bitmaps (*.bmp) into the binaries. Each file becomes
# a byte array that registers itself at start-up under a type and a name:
#   - a form description under "RCDATA" with the class name of its root object in capitals
#     ("object Form1: TForm1" gives TFORM1), which is how a form finds its own layout;
#   - a bitmap under "BITMAP" with its file name in capitals (upclick_left.bmp gives
#     UPCLICK_LEFT).
# For a static library the generated objects travel to every program that links it, so the
# linker cannot drop them for want of a reference.
set(KV_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KVEmbedFile.cmake)

function(kv_embed_resources target)
  if(NOT ARGN)
    return()
  endif()
  set(generated)
  foreach(file ${ARGN})
    get_filename_component(base ${file} NAME)
    string(MAKE_C_IDENTIFIER "${target}_${base}" ident)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${ident}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out}
              -P ${KV_EMBED_SCRIPT}
      DEPENDS ${file} ${KV_EMBED_SCRIPT}
      COMMENT "Embedding ${base}" VERBATIM)
    list(APPEND generated ${out})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    add_library(${target}_resources OBJECT ${generated})
    target_link_libraries(${target}_resources PRIVATE kvplatform)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
  else()
    target_sources(${target} PRIVATE ${generated})
  endif()
endfunction()
