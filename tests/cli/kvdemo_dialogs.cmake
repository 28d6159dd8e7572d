# The demo's search and replace dialogs driven by one script: opened from the demo's buttons,
# typed into, a range and an option picked, closed with Enter; the component's Range and
# Options and the demo's DialogText checked afterwards, and a second open shown reset. The
# same script runs headless and, where Xvfb is installed, on SDL2 on a virtual display; both
# runs leave screenshots of the two dialogs.
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-kvdemo-dialogs)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

# dialog_script(<folder for the screenshots> <variable>): the script text into the variable.
function(dialog_script Shots Out)
  set(${Out} "# The search dialog: the find field has the focus, the range starts at the whole text.
click KVButton2
expect KVSearchDlg.Caption 'Suchen'
expect FindStrEdit.Focused True
expect TxtRBtn.Checked True
type Straße
click CursorRBtn
click MatchCaseCBox
screenshot ${Shots}/search.png
key Enter
expect Form1.KVSearchDialog1.Range srFromCursor
expect Form1.KVSearchDialog1.Options [stMatchCase]
expect Form1.DialogText 'Stra'#223'e'
# A second open shows the dialog reset; Escape still writes the emptied state back.
click KVButton2
expect FindStrEdit.Text ''
expect TxtRBtn.Checked True
expect CursorRBtn.Checked False
expect MatchCaseCBox.Checked False
key Escape
expect Form1.KVSearchDialog1.Range srWholeTxt
expect Form1.KVSearchDialog1.Options []
expect Form1.DialogText ''
# The replace dialog: both texts typed, the replacement ends in DialogText.
click KVButton3
type alt
key Alt+D
expect ReplaceStrEdit.Focused True
type neu
click MarkedRBtn
click WholeWordCBox
screenshot ${Shots}/replace.png
key Enter
expect Form1.KVReplaceDialog1.Range srMarkedTxt
expect Form1.KVReplaceDialog1.Options [stWholeWord]
expect Form1.DialogText 'neu'
# Escape on the demo window clicks Close: the program ends, also on a display.
key Escape
" PARENT_SCOPE)
endfunction()

function(run_script Name Shots)
  dialog_script(${Shots} Script)
  file(MAKE_DIRECTORY ${Shots})
  file(WRITE ${Work}/${Name}.kvs "${Script}")
  execute_process(COMMAND ${ARGN} ${Demo} --script ${Work}/${Name}.kvs
                  WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "kvdemo (${Name}) exited ${Result}:\nstdout:\n${Out}\nstderr:\n${Err}")
  endif()
  foreach(Shot search replace)
    if(NOT EXISTS ${Shots}/${Shot}.png)
      message(FATAL_ERROR "kvdemo (${Name}) wrote no ${Shot}.png")
    endif()
  endforeach()
endfunction()

run_script(headless ${Work}/headless)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN OR NOT KV_WITH_SDL)
  message(STATUS "no xvfb-run or no SDL2 in this build: the dialogs ran headless only")
  return()
endif()
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
set(ENV{SDL_AUDIODRIVER} "dummy")
set(ENV{KV_BACKEND} "sdl")
run_script(sdl ${Work}/sdl ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -nolisten tcp")
