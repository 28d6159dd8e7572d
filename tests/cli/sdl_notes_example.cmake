# The notes example driven by its script on a real X server (Xvfb), bare and under openbox,
# through the SDL backend (tests/cli/sdl_notes_example.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_notes_example.sh 200 "The notes example under Xvfb failed"
                ${KV_BINARY_DIR}/examples/notes/kvnotes ${CMAKE_CURRENT_LIST_DIR}/NotesExample.kvs
                ${KV_BINARY_DIR}/cli-sdl-notes-example)
