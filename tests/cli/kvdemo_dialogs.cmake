# The demo's search and replace dialogs driven by one script: opened from the demo's buttons,
# typed into, a range and an option picked, closed with Enter; the component's Range and
# Options and the demo's DialogText checked afterwards, and a second open shown reset. The
# same script runs headless and, where Xvfb is installed, on SDL2 on a virtual display; both
# runs leave screenshots of the two dialogs.
include(${CMAKE_CURRENT_LIST_DIR}/lib/DemoScript.cmake)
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
  kv_demo_script_run(${Name} "${Script}" ${Work} ${ARGN})
  foreach(Shot search replace)
    if(NOT EXISTS ${Shots}/${Shot}.png)
      message(FATAL_ERROR "kvdemo (${Name}) wrote no ${Shot}.png")
    endif()
  endforeach()
endfunction()

run_script(headless ${Work}/headless)
kv_demo_xvfb_launcher(Launcher "the dialogs")
if(Launcher)
  run_script(sdl ${Work}/sdl ${Launcher})
endif()
