# kv_designer_plugin(<target> <source>...)
#
# A plug-in of one's own components for the form designer: a shared library that kvdesigner
# loads with --plugin lib<target>.so, whose classes register themselves when it loads and then
# show in the designer's palette. It is built with the library's headers and settings but links
# none of the library: the designer lends it its own copy, since a second copy would keep a
# registry of classes of its own that the designer never reads. A palette icon for a class
# TName is a 24 x 24 PNG named palette_TName.png given to kv_embed_resources(<target> ...).
#
# The same function serves the installed package (find_package(KVLib)) and this source tree,
# where KV_PLUGIN_INCLUDE_DIRS adds the folder that lays the headers out as an installation
# does (<kvlib/Controls.h>).
function(kv_designer_plugin target)
  add_library(${target} MODULE ${ARGN})
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_include_directories(
    ${target} PRIVATE ${KV_PLUGIN_INCLUDE_DIRS}
                      $<TARGET_PROPERTY:${KV_PLATFORM_TARGET},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(
    ${target} PRIVATE $<TARGET_PROPERTY:${KV_PLATFORM_TARGET},INTERFACE_COMPILE_DEFINITIONS>)
endfunction()
