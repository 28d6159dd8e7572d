# The about box of a demo program whose version information is missing, cut short or lying
# about its length: copies of kvdemo with their .kvversion section removed or rewritten (of the
# same size, so the program's layout stays as it was). Each must show the title-only box (the
# application's title as product name, the button at y 56, the client height 89) and go on
# running; the untouched program shows its version lines.
include(${CMAKE_CURRENT_LIST_DIR}/lib/DemoScript.cmake)
set(Work ${KV_BINARY_DIR}/cli-kvdemo-bad-version)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
find_program(OBJCOPY objcopy)
if(NOT OBJCOPY)
  message("KV-TEST-SKIPPED: objcopy is not installed")
  return()
endif()
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)

# step(<what> <command>...): runs a command that must succeed.
function(step What)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${Work} RESULT_VARIABLE Result
                  ERROR_VARIABLE Err)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${What} failed (${Result}): ${Err}")
  endif()
endfunction()
# out(<file> <command>...): runs a command whose output goes to the file.
function(out File)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${Work} OUTPUT_FILE ${Work}/${File}
                  RESULT_VARIABLE Result)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${Result})")
  endif()
endfunction()

step("reading the version section" ${OBJCOPY} -O binary --only-section=.kvversion ${Demo}
     ${Work}/block.bin)
file(SIZE ${Work}/block.bin Size)
if(Size LESS 100)
  message(FATAL_ERROR "kvdemo's version section holds only ${Size} bytes")
endif()
# Cut short: the first 40 bytes, then zeros.
math(EXPR Rest "${Size} - 40")
out(head.bin head -c 40 ${Work}/block.bin)
out(zeros.bin head -c ${Rest} /dev/zero)
out(truncated.bin cat ${Work}/head.bin ${Work}/zeros.bin)
# Lying: the block claims 65535 bytes.
out(claim.bin printf "\\377\\377")
out(tail.bin tail -c +3 ${Work}/block.bin)
out(lying.bin cat ${Work}/claim.bin ${Work}/tail.bin)

step("removing the section" ${OBJCOPY} --remove-section .kvversion ${Demo} ${Work}/missing)
step("cutting the section" ${OBJCOPY} --update-section .kvversion=${Work}/truncated.bin ${Demo}
     ${Work}/truncated)
step("rewriting the section" ${OBJCOPY} --update-section .kvversion=${Work}/lying.bin ${Demo}
     ${Work}/lying)

set(TitleOnly "click KVButton4
expect AppProductnameL.Caption 'KV Library Demo'
expect OKBtn.Top 56
expect KVAboutDlg.ClientHeight 89
expect AppVersionL.Visible False
expect AppHomepageL.Visible False
expect AppCommentL.Visible False
key Escape
expect Form1.Visible True
key Escape
")
foreach(Copy missing truncated lying)
  kv_demo_script_run(${Copy} "${TitleOnly}" ${Work} PROGRAM ${Work}/${Copy})
  file(REMOVE ${Work}/${Copy}) # a sanitizer build's program is large
endforeach()

# The untouched program shows its version lines in the same box.
kv_demo_script_run(intact "click KVButton4
expect AppProductnameL.Caption 'KV Library'
expect AppVersionL.Visible True
key Escape
key Escape
" ${Work})
