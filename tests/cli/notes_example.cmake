# The notes example driven by its script on the headless screen (NotesExample.kvs): it opens a
# file, edits it, finds and replaces, and saves it under a new name; the saved file must hold
# the edited text exactly.
set(Work ${KV_BINARY_DIR}/cli-notes-example)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
file(WRITE ${Work}/in.txt "The quick brown fox\njumps over the lazy dog\n")
set(ENV{KV_BACKEND} headless)
execute_process(COMMAND ${KV_BINARY_DIR}/examples/notes/kvnotes
                        --script ${CMAKE_CURRENT_LIST_DIR}/NotesExample.kvs
                WORKING_DIRECTORY ${Work}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
if(NOT Result EQUAL 0 OR NOT Out STREQUAL "'out.txt - Notes'\n")
  message(FATAL_ERROR "the notes script failed (${Result}):\n${Out}\n${Err}")
endif()
file(READ ${Work}/out.txt Saved)
set(Expected "The quick brown cat\njumps over the busy dog\nThe cat sleeps.")
if(NOT Saved STREQUAL Expected)
  message(FATAL_ERROR "the saved note is\n${Saved}\ninstead of\n${Expected}")
endif()
# The file it was opened from is unchanged.
file(READ ${Work}/in.txt Original)
if(NOT Original STREQUAL "The quick brown fox\njumps over the lazy dog\n")
  message(FATAL_ERROR "the opened file changed:\n${Original}")
endif()
