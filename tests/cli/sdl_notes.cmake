# The notes window driven by its script on a real X server (Xvfb), bare and under openbox,
# through the SDL backend (tests/cli/sdl_notes.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
kv_run_x_script(sdl_notes.sh 120 "The notes window under Xvfb failed"
                ${KV_BINARY_DIR}/tests/kvprobe ${CMAKE_CURRENT_LIST_DIR}/NotesForm.dfm
                ${CMAKE_CURRENT_LIST_DIR}/NotesScript.kvs ${KV_BINARY_DIR}/cli-sdl-notes)
