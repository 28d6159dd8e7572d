# Writes OUTPUT, a C++ file holding the bytes of INPUT and registering them as a resource.
# Run by kv_embed_resources at build time: cmake -DINPUT=.. -DOUTPUT=.. -DHEADER=.. -P this
# (HEADER: how the generated file includes Resources.h; Resources.h by default).
if(NOT HEADER)
  set(HEADER Resources.h)
endif()
get_filename_component(ext ${INPUT} LAST_EXT)
string(TOLOWER "${ext}" ext)
if(ext STREQUAL ".dfm")
  set(kind "RCDATA")
  file(STRINGS ${INPUT} lines LIMIT_COUNT 20)
  set(name "")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*(object|inherited|inline)[ \t]+([A-Za-z0-9_]+[ \t]*:[ \t]*)?([A-Za-z0-9_]+)")
      set(name ${CMAKE_MATCH_3})
      break()
    endif()
  endforeach()
  if(name STREQUAL "")
    message(FATAL_ERROR "${INPUT}: no 'object Name: TClass' line to name the resource")
  endif()
elseif(ext STREQUAL ".png")
  set(kind "ICON")
  get_filename_component(name ${INPUT} NAME_WE)
else()
  set(kind "BITMAP")
  get_filename_component(name ${INPUT} NAME_WE)
endif()
string(TOUPPER "${name}" name)
# Messages about the resource's contents name the file it came from.
get_filename_component(origin ${INPUT} NAME)
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

namespace {
const unsigned char kData[] = {
${bytes}0};
const kv::ResourceRegistration kRegistration(\"${kind}\", \"${name}\", kData, ${size}, \"${origin}\");
} // namespace
")
