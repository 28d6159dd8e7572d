# The demo program driven by scripts: expectations that hold pass, a mismatch exits 3 and
# shows both values, a line that is no command exits 2 and names the line. Without options
# and without a display the demo draws itself into kvdemo.png in the current directory.
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-kvdemo)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work})
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

include(${CMAKE_CURRENT_LIST_DIR}/lib/ScriptRun.cmake)

# run_demo(<expected exit code> <script text> <regex the output must match>)
function(run_demo Expected Script Pattern)
  kv_script_expect(${Demo} "${Expected}" "${Script}" "${Pattern}" ${Work})
endfunction()

run_demo(0 "# the demo window as described
expect Form1.Caption 'KV Library (all components) Demo'
expect Form1.ClientWidth 366
expect Panel1.Align alLeft
expect Form1.Panel2.Align alClient
print Panel2.TabOrder
screenshot ${Work}/script.png
" "^1\n$")
if(NOT EXISTS ${Work}/script.png)
  message(FATAL_ERROR "the script's screenshot was not written")
endif()

run_demo(3 "expect Panel1.Width 180\nexpect Panel1.Width 999\n"
         "Script line 2: Panel1.Width is 180, expected 999")
run_demo(2 "wait\nwobble Panel1\n" "Script line 2: unknown command \"wobble\"")
run_demo(2 "click NoSuchButton\n" "Script line 1: unknown control \"NoSuchButton\"")

execute_process(COMMAND ${Demo} WORKING_DIRECTORY ${Work}
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT EXISTS ${Work}/kvdemo.png OR NOT Out MATCHES "kvdemo.png")
  message(FATAL_ERROR "kvdemo without a display (${Result}):\n${Out}\n${Err}")
endif()

# Escape on the demo window clicks its Close button, which ends the program: a script that
# goes on after the key finds the program gone. With a modifier Escape is no dialog key.
run_demo(0 "expect KVButton5.Cancel True\nkey Escape\n" "^$")
run_demo(4 "key Escape\nprint Form1.Caption\n" "Script line 2: not run: the program ended before it")
run_demo(0 "key Shift+Escape\nexpect Form1.Visible True\n" "^$")

# The splitter between the panels: a click on its handle collapses Panel1 and the next brings
# it back; a drag of the bar (press, move, release) gives Panel1 the width where the mouse
# let go, held between 30 and 329.
run_demo(0 "click KVSplitter1
expect Panel1.Width 0
expect KVSplitter1.Left 0
click KVSplitter1
expect Panel1.Width 180
expect Panel2.Left 187
" "^$")
run_demo(0 "move KVSplitter1 3 20
press
move KVSplitter1 30 20
move KVSplitter1 53 20
release
expect Panel1.Width 230
expect Panel2.Left 237
move KVSplitter1 3 20
press
move KVSplitter1 400 20
release
expect Panel1.Width 329
" "^$")
# The numeric edit takes what makes a number and drops the rest, from typing and from the
# clipboard; the same script holds on a real display (SDL under Xvfb), where Escape's click on
# Close ends the program instead of the user taking over.
set(NumEditScript "click KVNumEdit1
type 12a.5
expect KVNumEdit1.Text '12.5'
key Ctrl+A
key Ctrl+X
expect KVNumEdit1.Text ''
type 7-
key Ctrl+V
expect KVNumEdit1.Text '712.5'
key Escape
")
run_demo(0 "${NumEditScript}" "^$")
run_demo(3 "click KVNumEdit1\ntype 1-2\nexpect KVNumEdit1.Text '1-2'\n"
         "Script line 3: KVNumEdit1.Text is '12', expected '1-2'")
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND KV_WITH_SDL)
  set(ENV{KV_BACKEND} sdl)
  set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
  set(ENV{SDL_AUDIODRIVER} dummy)
  file(WRITE ${Work}/numedit.kvs "${NumEditScript}")
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -nolisten tcp"
                          ${Demo} --script ${Work}/numedit.kvs
                  WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 90)
  unset(ENV{KV_BACKEND})
  if(NOT Result EQUAL 0)
    message(FATAL_ERROR "the numeric edit script on SDL under Xvfb exited ${Result}:\n${Out}\n${Err}")
  endif()
endif()
