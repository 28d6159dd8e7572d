# The installed headers as a program meets them: only public ones (no folders of private
# headers below include/kvlib), each compiling alone, and all of them together compiling with
# every warning as an error before and after the headers of X11, GLib and SDL2, whose macros
# (None, KeyPress, FocusIn, TRUE, FALSE...) and global names (Screen, Window) would clash with
# names of ours outside the kv namespace. A program may also declare its own TRUE, String,
# TForm or Rectangle at global scope.
cmake_policy(VERSION 3.25)
set(Work ${KV_BINARY_DIR}/cli-public-headers)
set(Prefix ${Work}/prefix)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
include(${CMAKE_CURRENT_LIST_DIR}/lib/ConsumerSteps.cmake)

kv_install_into(${Prefix})

set(IncludeDir ${Prefix}/include/kvlib)
file(GLOB Entries RELATIVE ${IncludeDir} ${IncludeDir}/*)
set(Headers)
foreach(entry ${Entries})
  if(IS_DIRECTORY ${IncludeDir}/${entry})
    message(FATAL_ERROR "include/kvlib/${entry}/ is installed: private headers are showing")
  endif()
  list(APPEND Headers ${entry})
endforeach()
foreach(private Win32.h Backend.h FormParser.h RegistryFile.h Surface.h TextEngine.h
                ScriptCommands.h SdlBackend.h)
  if(${private} IN_LIST Headers)
    message(FATAL_ERROR "the private header ${private} is installed")
  endif()
endforeach()

execute_process(COMMAND pkg-config --cflags glib-2.0 x11 sdl2 OUTPUT_VARIABLE ForeignFlags
                RESULT_VARIABLE Result OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "pkg-config knows no glib-2.0, x11 or sdl2: install libglib2.0-dev, libx11-dev and libsdl2-dev")
endif()
separate_arguments(ForeignFlags UNIX_COMMAND "${ForeignFlags}")
set(Flags -std=c++20 -fsyntax-only -Wall -Wextra -pedantic -Werror -I${Prefix}/include)

# Compiles Source (a file in Work) and fails the test with the compiler's words if it fails.
function(kv_compile What Source)
  execute_process(COMMAND ${KV_CXX_COMPILER} ${Flags} ${ForeignFlags} ${Work}/${Source}
                  RESULT_VARIABLE Result ERROR_VARIABLE Errors OUTPUT_VARIABLE Out)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${What} does not compile:\n${Out}${Errors}")
  endif()
endfunction()

set(All "")
foreach(header ${Headers})
  string(MAKE_C_IDENTIFIER ${header} id)
  file(WRITE ${Work}/alone_${id}.cpp "#include <kvlib/${header}>\n")
  kv_compile("<kvlib/${header}> alone" alone_${id}.cpp)
  string(APPEND All "#include <kvlib/${header}>\n")
endforeach()

set(Foreign "#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n#include <glib.h>\n#include <SDL2/SDL.h>\n")
set(OwnNames "
// A program's own names at global scope beside the library's.
static const int TRUE = 1;
using String = const char*;
struct TForm {};
struct Rectangle {};
int main(int, char**) {
  kv::TForm* Form = nullptr;
  kv::String Text = \"kv\";
  (void)Form;
  (void)Text;
  return TRUE - 1 + static_cast<int>(sizeof(TForm) + sizeof(Rectangle) - 2);
}
")
file(WRITE ${Work}/foreign_first.cpp "${Foreign}${All}")
kv_compile("Every public header after X11, GLib and SDL2" foreign_first.cpp)
file(WRITE ${Work}/foreign_last.cpp "${All}${Foreign}")
kv_compile("Every public header before X11, GLib and SDL2" foreign_last.cpp)
file(WRITE ${Work}/own_names.cpp "${All}#undef TRUE\n${OwnNames}")
kv_compile("A program with its own TRUE, String, TForm and Rectangle" own_names.cpp)
list(LENGTH Headers Count)
message(STATUS "${Count} public headers checked")
