# kvform and kvdemo given what users get wrong and what a hostile file holds: files that cannot
# be written or read (a folder, a missing folder, /proc), empty and repeated options, scripts of
# binary bytes, descriptions at the reader's limits. Each case names the exit code and what the
# output must say; MUST_NOT names what it must never say.
set(Kvform ${KV_BINARY_DIR}/tools/kvform)
set(Kvdemo ${KV_BINARY_DIR}/demo/kvdemo)
set(Work ${KV_BINARY_DIR}/cli-tool-input)
file(REMOVE_RECURSE ${Work})
file(MAKE_DIRECTORY ${Work}/folder)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})

# run(<expected exit code> <regex the output must match> [MUST_NOT <regex>] COMMAND <program>
#     <arguments>...)
function(run Expected Pattern)
  cmake_parse_arguments(RUN "" "MUST_NOT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${RUN_COMMAND} WORKING_DIRECTORY ${Work}
                  RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
  set(Said "${Out}${Err}")
  if(NOT Result STREQUAL "${Expected}" OR NOT Said MATCHES "${Pattern}"
     OR (RUN_MUST_NOT AND Said MATCHES "${RUN_MUST_NOT}"))
    message(FATAL_ERROR "${RUN_COMMAND} exited ${Result} (expected ${Expected}, output matching "
                        "'${Pattern}', not '${RUN_MUST_NOT}'):\n${Said}")
  endif()
  set(Output "${Out}" PARENT_SCOPE)
endfunction()

file(WRITE ${Work}/ok.dfm "object Form1: TForm1
  Caption = 'Small'
  ClientHeight = 60
  ClientWidth = 120
  PopupMenu = PopupMenu1
  object Label1: TLabel
    Caption = 'Name'
  end
  object Button1: TButton
    Left = 10
    Top = 30
    Caption = 'OK'
  end
  object PopupMenu1: TPopupMenu
  end
end
")
file(WRITE ${Work}/ok.kvs "expect Button1.Caption 'OK'\n")

# ---- Files that cannot be written or read --------------------------------------------------
foreach(Out /proc/x.png ${Work}/folder ${Work}/no-such-folder/x.png)
  run(1 "Cannot (create|write)" MUST_NOT "Script line"
      COMMAND ${Kvform} render ${Work}/ok.dfm -o ${Out})
  run(1 "Cannot (create|write)" MUST_NOT "Script line" COMMAND ${Kvdemo} --screenshot ${Out})
endforeach()
run(1 "Cannot open file .*folder\"?: it is a folder" COMMAND ${Kvform} check ${Work}/folder)
run(2 "Cannot open file .*: it is a folder"
    COMMAND ${Kvform} render ${Work}/ok.dfm -o ${Work}/out.png --script ${Work}/folder)
run(2 "Cannot open file .*: it is a folder" COMMAND ${Kvdemo} --script ${Work}/folder)
run(2 "Cannot open file" COMMAND ${Kvform} render ${Work}/ok.dfm -o ${Work}/out.png --script
    ${Work}/missing.kvs)

# ---- Options: empty, repeated ---------------------------------------------------------------
run(2 "usage" COMMAND ${Kvdemo} --script "")
run(2 "usage" COMMAND ${Kvdemo} --screenshot "")
run(2 "usage" COMMAND ${Kvdemo} --script ${Work}/ok.kvs --script ${Work}/ok.kvs)
run(2 "usage" COMMAND ${Kvform} render ${Work}/ok.dfm -o "")
run(2 "usage" COMMAND ${Kvform} render ${Work}/ok.dfm -o a.png -o b.png)
run(2 "usage" COMMAND ${Kvform} render ${Work}/ok.dfm -o a.png --script "")
if(EXISTS ${Work}/kvdemo.png OR EXISTS ${Work}/a.png)
  message(FATAL_ERROR "a refused command line still wrote a picture")
endif()
run(0 "rendered" COMMAND ${Kvform} render ${Work}/ok.dfm -o ${Work}/out.png --script ${Work}/ok.kvs)

# ---- Scripts --------------------------------------------------------------------------------
# Bytes that would steer a terminal come out escaped.
string(ASCII 27 Esc)
string(ASCII 7 Bell)
file(WRITE ${Work}/binary.kvs "${Esc}[2J${Bell}\n")
run(2 "Script line 1: unknown command \"\\\\x1B\\[2J\\\\x07\"" MUST_NOT "${Esc}"
    COMMAND ${Kvdemo} --script ${Work}/binary.kvs)
file(WRITE ${Work}/binary-key.kvs "key ${Esc}\n")
run(2 "unknown key \"\\\\x1B\"" MUST_NOT "${Esc}" COMMAND ${Kvform} render ${Work}/ok.dfm -o
    ${Work}/out.png --script ${Work}/binary-key.kvs)
# "type" types the rest of the line, blanks too.
file(WRITE ${Work}/blanks.kvs "type   \n")
run(0 "^$" COMMAND ${Kvdemo} --script ${Work}/blanks.kvs)

# ---- Descriptions ---------------------------------------------------------------------------
# A byte order mark, as editors write it.
string(ASCII 239 187 191 Bom)
file(READ ${Work}/ok.dfm Ok)
file(WRITE ${Work}/bom.dfm "${Bom}${Ok}")
run(0 "^ok\n$" COMMAND ${Kvform} check ${Work}/bom.dfm)

# A client size whose sum with the border passes the largest integer is out of range, and
# the message shows the size as given, not wrapped round.
string(REPLACE "ClientWidth = 120" "ClientWidth = 2147483647" Wide "${Ok}")
file(WRITE ${Work}/wide.dfm "${Wide}")
run(1 "Line 4, column 17: Error setting property \"ClientWidth\": .*2147483647" MUST_NOT "-[0-9]"
    COMMAND ${Kvform} check ${Work}/wide.dfm)

# References to a component of the wrong kind are refused with their line.
foreach(Case "PopupMenu = Button1|Line 5, column 15: Component \"Button1\" is a TButton.*TPopupMenu"
             "PopupMenu = Label1|Line 5, column 15: Component \"Label1\" is a TLabel.*TPopupMenu"
             "PopupMenu = Form1|Line 5, column 15: Component \"Form1\" is a .*needs a TPopupMenu"
             "ActiveControl = Form1|Line 5, column 19: Component \"Form1\" cannot be its own")
  string(REPLACE "|" ";" Case "${Case}")
  list(GET Case 0 Line)
  list(GET Case 1 Message)
  string(REPLACE "PopupMenu = PopupMenu1" "${Line}" Wrong "${Ok}")
  file(WRITE ${Work}/wrong.dfm "${Wrong}")
  run(1 "${Message}" COMMAND ${Kvform} check ${Work}/wrong.dfm)
endforeach()

# What normalize writes, check reads: panels nested as deep as the reader allows.
set(Deep "object Form1: TForm1\n")
set(Tail "end\n")
foreach(Level RANGE 1 64)
  string(APPEND Deep "object Panel${Level}: TPanel\nCaption = 'Level ${Level}'\n")
  string(APPEND Tail "end\n")
endforeach()
file(WRITE ${Work}/deep.dfm "${Deep}${Tail}")
run(0 "object Panel64: TPanel" COMMAND ${Kvform} normalize ${Work}/deep.dfm)
file(WRITE ${Work}/deep-normal.dfm "${Output}")
run(0 "^ok\n$" COMMAND ${Kvform} check ${Work}/deep-normal.dfm)

# A 64 MB caption of control characters reads, but its written form, two bytes a character,
# would pass the reader's 128 MB limit: check says so already, as normalize does, so that what
# check accepts normalize writes.
string(ASCII 1 Control)
string(REPEAT "${Control}" 67108864 Caption)
file(WRITE ${Work}/big.dfm "object Form1: TForm1\n  Caption = '${Caption}'\nend\n")
unset(Caption)
run(1 "Form description too large to read back" COMMAND ${Kvform} check ${Work}/big.dfm)
run(1 "Form description too large to read back" COMMAND ${Kvform} normalize ${Work}/big.dfm)

# A form of as many components as the reader takes (the form and 131071 buttons, whose written
# form is longer than their text): check, normalize and render all handle it. One more is
# refused by both.
string(REPEAT "object TButton\nend\n" 131071 Buttons)
file(WRITE ${Work}/many.dfm "object Form1: TForm1\n${Buttons}end\n")
file(WRITE ${Work}/too-many.dfm "object Form1: TForm1\n${Buttons}object TButton\nend\nend\n")
unset(Buttons)
run(0 "^ok\n$" COMMAND ${Kvform} check ${Work}/many.dfm)
execute_process(COMMAND ${Kvform} normalize ${Work}/many.dfm OUTPUT_FILE ${Work}/many-normal.dfm
                RESULT_VARIABLE Result ERROR_VARIABLE Err TIMEOUT 300)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "normalize of the largest form (${Result}): ${Err}")
endif()
run(0 "^ok\n$" COMMAND ${Kvform} check ${Work}/many-normal.dfm)
run(0 "rendered" COMMAND ${Kvform} render ${Work}/many.dfm -o ${Work}/many.png)
foreach(Command check normalize)
  run(1 "More than 131072 objects" COMMAND ${Kvform} ${Command} ${Work}/too-many.dfm)
endforeach()

# ---- Special files ----------------------------------------------------------------------------
# A pipe blocks whoever opens it for reading until a writer comes, and a device may never end:
# both are refused before they are read. (A pipe left waiting would end the test at its
# timeout.)
execute_process(COMMAND mkfifo ${Work}/fifo RESULT_VARIABLE Result)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
run(1 "Cannot open file .*fifo\": it is not a regular file" COMMAND ${Kvform} check ${Work}/fifo)
run(2 "Cannot open file .*fifo\": it is not a regular file"
    COMMAND ${Kvdemo} --script ${Work}/fifo)
run(2 "Cannot open file .*fifo\": it is not a regular file"
    COMMAND ${Kvform} render ${Work}/ok.dfm -o ${Work}/out.png --script ${Work}/fifo)
run(1 "Cannot open file \"/dev/zero\": it is not a regular file"
    COMMAND ${Kvform} check /dev/zero)
run(1 "Cannot open file .*missing.dfm\": not found" COMMAND ${Kvform} check ${Work}/missing.dfm)
# A script has a size limit of its own: 1 MB.
string(REPEAT "wait\n" 209716 Waits)
file(WRITE ${Work}/long.kvs "${Waits}")
file(APPEND ${Work}/long.kvs "wait\n")
unset(Waits)
run(2 "long.kvs\": it is larger than 1048576 bytes" COMMAND ${Kvdemo} --script ${Work}/long.kvs)

# File names are shown with their control characters escaped.
set(Strange "${Work}/a${Esc}[2Jb.dfm")
run(1 "Cannot open file .*a\\\\x1B\\[2Jb.dfm\": not found" MUST_NOT "${Esc}"
    COMMAND ${Kvform} check ${Strange})

# ---- Output that cannot be written --------------------------------------------------------
# "kvform normalize a.dfm > new && mv new a.dfm" must not lose a form: every tool checks what
# it writes, and a script's print too.
file(WRITE ${Work}/print.kvs "print Form1.Caption\n")
foreach(Case "1|kvform: the output cannot be written|${Kvform};normalize;${Work}/ok.dfm"
             "1|kvform: the output cannot be written|${Kvform};check;${Work}/ok.dfm"
             "1|kvform: the output cannot be written|${Kvform};render;${Work}/ok.dfm;-o;${Work}/full.png"
             "1|print: the output cannot be written|${Kvdemo};--script;${Work}/print.kvs")
  string(REPLACE "|" ";" Case "${Case}")
  list(GET Case 0 Expected)
  list(GET Case 1 Message)
  list(SUBLIST Case 2 -1 Command)
  execute_process(COMMAND ${Command} WORKING_DIRECTORY ${Work} OUTPUT_FILE /dev/full
                  RESULT_VARIABLE Result ERROR_VARIABLE Err TIMEOUT 120)
  if(NOT Result STREQUAL "${Expected}" OR NOT Err MATCHES "${Message}")
    message(FATAL_ERROR "${Command} > /dev/full exited ${Result} (expected ${Expected} and "
                        "'${Message}'):\n${Err}")
  endif()
endforeach()

# ---- Scripts: coordinates -----------------------------------------------------------------
file(WRITE ${Work}/far.kvs "move KVButton1 0 2147483647\n")
run(2 "Script line 1: coordinate 2147483647 out of range" COMMAND ${Kvdemo} --script
    ${Work}/far.kvs)
