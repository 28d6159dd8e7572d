# Installation: headers in include/kvlib/, the libraries, the tools, a CMake package
# (find_package(KVLib) gives KV::kvlib, KV::kvplatform, the script runner KV::kvscript, the
# resource embedding function and the designer plug-in function) and a pkg-config file; `cpack -G DEB` packs the same tree.
include(CMakePackageConfigHelpers)

set(KV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KVLib)
set(KV_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/kvlib)

# Shared libraries carry the major version in their SONAME and export only what the headers
# declare: inline functions stay inside each binary.
foreach(lib kvplatform kvscript kvlib)
  set_target_properties(${lib} PROPERTIES VERSION ${PROJECT_VERSION}
                                          SOVERSION ${PROJECT_VERSION_MAJOR}
                                          VISIBILITY_INLINES_HIDDEN ON EXPORT_NAME ${lib})
endforeach()

# The public headers: what a program needs to build forms, components and handlers and to run
# scripts. They go to include/kvlib/ side by side and include only each other. The backends, the
# raster and text engines, the Win32 subset, the parsers and the file readers stay inside.
set(KV_PUBLIC_PLATFORM_HEADERS
    runtime/System.h runtime/Classes.h runtime/SysUtils.h runtime/TypInfo.h runtime/Resources.h
    runtime/StandardClasses.h streaming/Streaming.h win32/Win32Types.h win32/Messages.h
    win32/VirtualKeys.h graphics/Colors.h graphics/FontSpec.h graphics/Graphics.h
    controls/Controls.h controls/Forms.h controls/Menus.h controls/ScrollBars.h
    controls/Timers.h stdctrls/StdButtons.h stdctrls/StdList.h stdctrls/StdMemo.h
    stdctrls/StdScrollBar.h stdctrls/ComCtrls.h stdctrls/Dialogs.h stdctrls/StdCombo.h
    stdctrls/StdEdit.h stdctrls/StdCtrls.h stdctrls/ExtCtrls.h stdctrls/PageControl.h
    stdctrls/FileDialogs.h
    os/Clipbrd.h os/Registry.h script/Script.h)
list(TRANSFORM KV_PUBLIC_PLATFORM_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/platform/)
file(GLOB KV_PUBLIC_LIBRARY_HEADERS ${PROJECT_SOURCE_DIR}/source/*.h)
install(FILES ${KV_PUBLIC_PLATFORM_HEADERS} ${KV_PUBLIC_LIBRARY_HEADERS}
        DESTINATION ${KV_INCLUDE_DIR} COMPONENT devel)
# The same layout in the build folder, for what this tree builds as a user would (the designer's
# plug-in example): include/kvlib/<name> leads to the header in the source tree.
foreach(header ${KV_PUBLIC_PLATFORM_HEADERS} ${KV_PUBLIC_LIBRARY_HEADERS})
  get_filename_component(name ${header} NAME)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/include/kvlib/${name}
       CONTENT "#include \"${header}\"\n" @ONLY)
endforeach()

set(KV_INSTALL_TARGETS kvplatform kvscript kvlib kv_version_block)
if(TARGET kvlib_resources)
  list(APPEND KV_INSTALL_TARGETS kvlib_resources)
endif()
install(TARGETS ${KV_INSTALL_TARGETS} EXPORT KVLibTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT devel
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT devel
        RUNTIME DESTINATION ${KV_MODULE_INSTALL_DIR} COMPONENT devel)
# Real windows: the SDL backend module, which programs load only when they open one
# (platform/CMakeLists.txt). Nothing links it, so SDL2 is no dependency of a program's build.
if(TARGET kvsdl)
  install(TARGETS kvsdl LIBRARY DESTINATION ${KV_MODULE_INSTALL_DIR} COMPONENT runtime)
endif()
install(EXPORT KVLibTargets NAMESPACE KV:: DESTINATION ${KV_CMAKE_DIR} COMPONENT devel)

# The tools: every program built from tools/.
get_property(KV_TOOL_TARGETS DIRECTORY ${PROJECT_SOURCE_DIR}/tools PROPERTY BUILDSYSTEM_TARGETS)
foreach(tool ${KV_TOOL_TARGETS})
  get_target_property(type ${tool} TYPE)
  if(type STREQUAL "EXECUTABLE")
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  endif()
endforeach()

# pkg-config: the prefix is found from the file's own place, so the tree can move.
file(RELATIVE_PATH KV_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" KV_PC_TO_PREFIX "${KV_PC_TO_PREFIX}")
set(KV_PC_REQUIRES "freetype2 fontconfig harfbuzz fribidi libpng")
if(BUILD_SHARED_LIBS)
  set(KV_PC_LIBS "-lkvlib -lkvscript -lkvplatform")
  set(KV_PC_REQUIRES_PRIVATE "${KV_PC_REQUIRES}")
  set(KV_PC_REQUIRES "")
else()
  # The library's own form descriptions and bitmaps are taken whole (see KVResources.cmake).
  set(KV_PC_LIBS "-lkvlib")
  if(TARGET kvlib_resources)
    string(APPEND KV_PC_LIBS " -Wl,--whole-archive -lkvlib_resources -Wl,--no-whole-archive")
  endif()
  string(APPEND KV_PC_LIBS " -lkvscript -lkvplatform -ldl")
  set(KV_PC_REQUIRES_PRIVATE "")
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/KVLibConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/KVLibConfig.cmake
                              INSTALL_DESTINATION ${KV_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/KVLibConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/KVLibConfig.cmake
              ${PROJECT_BINARY_DIR}/package/KVLibConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/KVResources.cmake
              ${PROJECT_SOURCE_DIR}/cmake/KVEmbedFile.cmake
              ${PROJECT_SOURCE_DIR}/cmake/KVVersionInfo.cmake
              ${PROJECT_SOURCE_DIR}/cmake/KVDesignerPlugin.cmake
        DESTINATION ${KV_CMAKE_DIR} COMPONENT devel)

configure_file(${PROJECT_SOURCE_DIR}/cmake/package/kvlib.pc.in ${PROJECT_BINARY_DIR}/package/kvlib.pc
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/kvlib.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT devel)

# cpack -G DEB: one package with the libraries, headers and tools.
set(CPACK_PACKAGE_NAME kvlib)
set(CPACK_PACKAGE_VENDOR "KV Library developers")
set(CPACK_PACKAGE_CONTACT "KV Library developers <kvlib@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Visual components for C++ programs, with their tools")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libfreetype-dev, libfontconfig-dev, libharfbuzz-dev, libfribidi-dev, libpng-dev, fonts-liberation, pkg-config")
if(TARGET kvsdl)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0, libx11-6")
endif()
include(CPack)
