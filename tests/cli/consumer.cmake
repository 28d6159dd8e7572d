# The library as a user gets it: installed into a scratch prefix, then the example program of
# the README (examples/hello) built outside the source tree twice, with find_package(KVLib) and
# with pkg-config, and driven by its script headless; then the designer plug-in example built
# against the installation and loaded into the installed designer.
set(Work ${KV_BINARY_DIR}/cli-consumer)
set(Prefix ${Work}/prefix)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
include(${CMAKE_CURRENT_LIST_DIR}/lib/ConsumerSteps.cmake)

kv_install_into(${Prefix})

set(KV_CONSUMER_KVVERSION ${Prefix}/bin/kvversion)
if(KV_WITH_SDL)
  set(KV_CONSUMER_MODULE_DIR ${Prefix}/lib/kvlib)
endif()
kv_consumer_build_cmake(${Prefix} ${Work}/with-cmake)
kv_consumer_build_pkgconfig(${Prefix}/lib/pkgconfig ${Work}/with-pkgconfig)
kv_consumer_build_plugin(${Prefix} ${Work}/plugin)
