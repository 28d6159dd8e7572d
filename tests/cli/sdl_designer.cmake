cmake_minimum_required(VERSION 3.25)
# The designer on a real X server (Xvfb), bare and under openbox, through the SDL backend: the
# script that builds the demo's main form from a new form, every component placed from the
# palette and set up in the inspector, saves the demo's own description, and the saved form
# opened again shows in the design state on the screen (tests/cli/sdl_designer.sh).
include(${CMAKE_CURRENT_LIST_DIR}/lib/XScript.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/lib/DesignerSteps.cmake)
set(Work ${KV_BINARY_DIR}/cli-sdl-designer)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
execute_process(COMMAND ${KV_BINARY_DIR}/tools/kvform normalize ${KV_SOURCE_DIR}/demo/Unit1.dfm
                OUTPUT_FILE ${Work}/expected.dfm TIMEOUT 60)
file(READ ${Work}/expected.dfm Expected)
kv_designer_steps("${Expected}" Steps)
file(WRITE ${Work}/build.kvs "${Steps}click Designer.SaveAsButton
key Ctrl+A
type ${Work}/saved.dfm
key Enter
")
kv_run_x_script(sdl_designer.sh 300 "The designer under Xvfb failed"
                ${KV_BINARY_DIR}/tools/kvdesigner ${Work}/build.kvs ${Work})
