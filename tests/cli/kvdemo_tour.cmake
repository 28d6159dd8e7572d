# The whole demo in one script, as a user would go through it: every control focused with Tab
# and Shift+Tab, both buttons of the left panel hovered and pressed, a number typed into the
# numeric edit, the splitter collapsed and restored, each of the three dialogs opened and
# closed, and the end with Escape. It runs headless and, where Xvfb is installed, on SDL2 on a
# virtual display, where the same expectations must hold. Screenshots taken on the way show that
# hovering and pressing change what the window shows.
include(${CMAKE_CURRENT_LIST_DIR}/lib/DemoScript.cmake)
set(Work ${KV_BINARY_DIR}/cli-kvdemo-tour)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

# The version the about box shows is the project's.
file(STRINGS ${KV_SOURCE_DIR}/CMakeLists.txt ProjectLine REGEX "^project\\(KVLibrary VERSION")
string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" Version "${ProjectLine}")

# tour_script(<folder for the screenshots> <variable>): the script text into the variable.
function(tour_script Shots Out)
  set(${Out} "# Tab runs through the left panel, then the right one, and round again.
expect Form1.Caption 'KV Library (all components) Demo'
expect KVButton1.Focused True
key Tab
expect KVGradButton1.Focused True
key Tab
expect KVNumEdit1.Focused True
key Tab
expect KVButton2.Focused True
key Tab
expect KVButton3.Focused True
key Tab
expect KVButton4.Focused True
key Tab
expect KVButton5.Focused True
key Tab
expect KVButton1.Focused True
# Shift+Tab goes back the same way.
key Shift+Tab
expect KVButton5.Focused True
key Shift+Tab
expect KVButton4.Focused True
key Shift+Tab
expect KVButton3.Focused True
key Shift+Tab
expect KVButton2.Focused True
key Shift+Tab
expect KVNumEdit1.Focused True
key Shift+Tab
expect KVGradButton1.Focused True
key Shift+Tab
expect KVButton1.Focused True
# The button: hovered, pressed (which gives it the focus), released over it.
move Panel1 20 190
screenshot ${Shots}/rest.png
move KVButton1
screenshot ${Shots}/button-hover.png
press
screenshot ${Shots}/button-pressed.png
release
expect KVButton1.Focused True
# The gradient button runs its ramp the other way while pressed and back on release.
move KVGradButton1
screenshot ${Shots}/gradbutton-hover.png
expect KVGradButton1.Gradient.BeginColor clYellow
press
expect KVGradButton1.Focused True
expect KVGradButton1.Gradient.BeginColor clRed
expect KVGradButton1.Gradient.EndColor clYellow
screenshot ${Shots}/gradbutton-pressed.png
release
expect KVGradButton1.Gradient.BeginColor clYellow
expect KVGradButton1.Gradient.EndColor clRed
# The numeric edit keeps what makes a number.
click KVNumEdit1
type 12a.5
expect KVNumEdit1.Text '12.5'
# The splitter's handle collapses the left panel; the next click brings it back.
click KVSplitter1
expect Panel1.Width 0
expect Panel2.Left 7
click KVSplitter1
expect Panel1.Width 180
expect Panel2.Left 187
# The search dialog: its text comes back in DialogText.
click KVButton2
expect KVSearchDlg.Caption 'Suchen'
type abc
key Enter
expect Form1.DialogText 'abc'
# The replace dialog: the replacement text ends in DialogText.
click KVButton3
expect KVReplaceDlg.Caption 'Ersetzen'
expect FindStrEdit.Text ''
type alt
key Alt+D
type neu
key Escape
expect Form1.DialogText 'neu'
# The about box, filled from the program's version information and centred on the screen.
click KVButton4
expect KVAboutDlg.Caption 'Info'
expect KVAboutDlg.Position poScreenCenter
expect AppProductnameL.Caption 'KV Library'
expect AppVersionL.Caption '${Version}'
expect AppCopyrightL.Caption 'Copyright '#169' 2026 KV Library team'
expect AppHomepageL.Caption 'www.kvlibrary.example'
expect AppHomepageL.Url 'http://www.kvlibrary.example'
expect AppEmailL.Url 'mailto:team@kvlibrary.example'
expect AppCommentL.Caption 'Every component of the KV Library on one window'
expect OKBtn.Visible True
screenshot ${Shots}/about.png
key Escape
expect Form1.Visible True
# Escape on the demo window clicks Close, which ends the program.
key Escape
" PARENT_SCOPE)
endfunction()

# same(<a> <b> <expected TRUE or FALSE> <what>): compares two screenshots' bytes.
function(same A B Expected What)
  file(SHA256 ${A} HashA)
  file(SHA256 ${B} HashB)
  if(HashA STREQUAL HashB)
    set(Same TRUE)
  else()
    set(Same FALSE)
  endif()
  if(NOT Same STREQUAL Expected)
    message(FATAL_ERROR "${What}: ${A} and ${B}")
  endif()
endfunction()

function(run_tour Name Shots)
  tour_script(${Shots} Script)
  file(MAKE_DIRECTORY ${Shots})
  kv_demo_script_run(${Name} "${Script}" ${Work} ${ARGN})
  same(${Shots}/rest.png ${Shots}/button-hover.png FALSE "${Name}: hovering shows nothing")
  same(${Shots}/button-hover.png ${Shots}/button-pressed.png FALSE
       "${Name}: pressing the button shows nothing")
  same(${Shots}/gradbutton-hover.png ${Shots}/gradbutton-pressed.png FALSE
       "${Name}: pressing the gradient button shows nothing")
endfunction()

run_tour(headless ${Work}/headless)
kv_demo_xvfb_launcher(Launcher "the tour")
if(Launcher)
  run_tour(sdl ${Work}/sdl ${Launcher})
endif()
