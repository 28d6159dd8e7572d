cmake_minimum_required(VERSION 3.25)
# The form designer driven by scripts as a user drives it: components are placed from the
# palette, moved and sized with the mouse and the keys, edited in the inspector, deleted, undone
# and redone, copied and pasted, and the form is saved; the saved description is compared with
# the text expected, and with what kvform normalize makes of it.
set(Work ${KV_BINARY_DIR}/cli-kvdesigner)

include(${KV_SOURCE_DIR}/tests/cli/lib/DesignerRun.cmake)

# Placing by a click lands on the grid in the class's own size; dragging the button moves it on
# the grid, Shift+Right makes it a grid step wider and Ctrl+Down moves it a pixel; the caption is
# set in the inspector; a deleted label comes back with undo; a dragged rectangle gives the
# edit's bounds, and its placing is undone and redone.
design(0 "" "click Designer.PaletteTButton
click Form1 20 20
move Button1
press
move Form1 100 60
release
key Shift+Right
key Ctrl+Down
click Designer.PropertyFilter
type caption
click Designer.PropCaption
key Ctrl+A
type OK
key Enter
click Designer.PaletteTLabel
click Form1 16 120
key Delete
expect Designer.SelectionLabel.Caption 'Form1: TForm1'
click Designer.UndoButton
click Designer.PaletteTEdit
move Form1 200 16
press
move Form1 300 40
release
click Designer.UndoButton
click Designer.RedoButton
${SaveSteps}expect Designer.StatusLabel.Caption 'Saved ${Work}/saved.dfm.'
" "")
saved_equals("${FormHead}  object Label1: TLabel
    Left = 16
    Top = 120
    Width = 32
    Height = 13
    Caption = 'Label1'
  end
  object Button1: TButton
    Left = 64
    Top = 49
    Width = 83
    Height = 25
    Caption = 'OK'
    TabOrder = 0
  end
  object Edit1: TEdit
    Left = 200
    Top = 16
    Width = 104
    Height = 24
    TabOrder = 1
    Text = 'Edit1'
  end
end
")

# Containers: a button placed on a panel is the panel's; copied and pasted into the panel it
# gets the next free name; a band dragged over the form selects both panels' worth of
# components it touches; the link label's setter refuses an address and its message shows,
# while the old value stays; the drop-down list of an enumeration sets it; the grid follows its
# edit.
design(0 "" "click Designer.PaletteTPanel
move Form1 8 8
press
move Form1 200 100
release
click Designer.PaletteTKVButton
click Panel1 20 20
key Ctrl+C
key Escape
expect Designer.SelectionLabel.Caption 'Panel1: TPanel'
key Ctrl+V
expect Designer.SelectionLabel.Caption 'KVButton2: TKVButton'
key Right
key Right
key Down
key Down
key Down
key Down
click Designer.PaletteTKVUrlLabel
click Form1 240 200
click Designer.PropertyFilter
type url
click Designer.PropUrl
key Ctrl+A
type x
key Enter
expect Designer.StatusLabel.Caption 'Error setting property \"Url\": ''x'' is not a valid linkaddress.'
expect KVUrlLabel1.Url ''
key Ctrl+A
type www.example.com
key Enter
click Designer.PropertyFilter
key Ctrl+A
type alignment
click Designer.PropAlignment
key Down
key Enter
expect KVUrlLabel1.Alignment taRightJustify
move Form1 230 190
press
move Form1 320 230
release
expect Designer.SelectionLabel.Caption 'KVUrlLabel1: TKVUrlLabel'
click Designer.GridEdit
key Ctrl+A
type 4
click Designer.PaletteTCheckBox
click Form1 250 150
${SaveSteps}" "")
file(READ ${Work}/saved.dfm Saved)
foreach(Line "object Panel1: TPanel\n    Left = 8\n    Top = 8\n    Width = 192\n    Height = 96\n"
             "  object KVButton2: TKVButton\n      Left = 40\n      Top = 56\n"
             "object CheckBox1: TCheckBox\n    Left = 252\n    Top = 152\n"
             "Url = 'http://www.example.com'\n" "Alignment = taRightJustify\n")
  string(FIND "${Saved}" "${Line}" At)
  if(At LESS 0)
    message(FATAL_ERROR "the saved form lacks '${Line}':\n${Saved}")
  endif()
endforeach()

# The demo's main form opened and saved unchanged is what kvform normalize makes of it.
design(0 ${KV_SOURCE_DIR}/demo/Unit1.dfm "${SaveSteps}" "")
execute_process(COMMAND ${Kvform} normalize ${KV_SOURCE_DIR}/demo/Unit1.dfm
                OUTPUT_VARIABLE Normal TIMEOUT 60)
saved_equals("${Normal}")

# A description that cannot be read opens nothing and says why, with its line; so does one that
# names a class nobody registered.
file(WRITE ${Work}/broken.dfm "object Form1: TForm1\n  Caption = \n")
file(WRITE ${Work}/unknown.dfm "object Form1: TForm1\n  object X1: TNoSuchClass\n  end\nend\n")
foreach(Case "broken.dfm|Line 3, column 1: Value expected"
             "unknown.dfm|Line 2.*TNoSuchClass")
  string(REPLACE "|" ";" Case "${Case}")
  list(GET Case 0 File)
  list(GET Case 1 Pattern)
  execute_process(COMMAND ${Designer} ${Work}/${File} --screenshot ${Work}/shot.png
                  RESULT_VARIABLE Result ERROR_VARIABLE Err TIMEOUT 60)
  if(NOT Result EQUAL 1 OR NOT Err MATCHES "${Pattern}")
    message(FATAL_ERROR "kvdesigner ${File} exited ${Result}:\n${Err}")
  endif()
endforeach()

# A description copied as text (here from the property filter's edit) pastes as components,
# renamed when the name is taken; a text that cannot be read says why, naming its line.
design(0 "" "click Designer.PropertyFilter
type object Pasted1: TButton Left = 8 Top = 8 Caption = 'From text' end
key Ctrl+A
key Ctrl+C
click Form1 300 200
key Ctrl+V
expect Pasted1.Caption 'From text'
expect Designer.SelectionLabel.Caption 'Pasted1: TButton'
key Ctrl+V
expect Designer.SelectionLabel.Caption 'Button1: TButton'
click Designer.PropertyFilter
key Ctrl+A
type object Broken: TButton Left =
key Ctrl+A
key Ctrl+C
click Form1 300 200
key Ctrl+V
print Designer.StatusLabel.Caption
${GiveUpSteps}" "^'Line [0-9]+, column [0-9]+: [^\n]*end of text found \\(in the clipboard\\)'")

# A band selects two buttons; they line up with the first one and take its width; the tab order
# dialog lists them in their order.
design(0 "" "click Designer.PaletteTButton
click Form1 16 16
click Designer.PaletteTButton
move Form1 48 64
press
move Form1 160 80
release
move Form1 4 4
press
move Form1 60 70
release
expect Designer.SelectionLabel.Caption '2 components'
click Designer.AlignLeftsButton
expect Button2.Left 16
click Designer.SameWidthsButton
expect Button2.Width 75
click Designer.TabOrderButton
expect TabOrderDialog.TabOrderList.Items ('Button1' 'Button2')
click TabOrderDialog.TabOrderCancelButton
${GiveUpSteps}" "")

# Trying the form runs it out of the designing state in a window of its own, where its button
# clicks; Escape brings the designer back with the form as it was.
design(0 "" "click Designer.PaletteTButton
click Form1 20 20
click Designer.TryButton
expect Button1.Caption 'Button1'
click Button1
key Escape
expect Designer.SelectionLabel.Caption 'Button1: TButton'
${GiveUpSteps}" "")

# The picture of a form in the designer, and the usage.
execute_process(COMMAND ${Designer} ${KV_SOURCE_DIR}/demo/Unit1.dfm --screenshot ${Work}/demo.png
                RESULT_VARIABLE Result TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT EXISTS ${Work}/demo.png)
  message(FATAL_ERROR "kvdesigner --screenshot exited ${Result}")
endif()
execute_process(COMMAND ${Designer} --help RESULT_VARIABLE Result OUTPUT_VARIABLE Out TIMEOUT 60)
if(NOT Result EQUAL 0 OR NOT Out MATCHES "^usage: kvdesigner")
  message(FATAL_ERROR "kvdesigner --help exited ${Result}:\n${Out}")
endif()

# A user's own component, registered by a plug-in the designer loads, is in the palette's group
# of user components and is placed and edited like the library's own.
file(REMOVE ${Work}/saved.dfm)
file(WRITE ${Work}/test.kvs "expect Designer.PaletteTLamp.Hint 'TLamp'
click Designer.PaletteTLamp
click Form1 40 40
click Designer.PropertyFilter
type lit
click Designer.PropLit
key Down
key Enter
${SaveSteps}")
execute_process(COMMAND ${Designer} --plugin ${KV_BINARY_DIR}/tools/libkvlamp.so
                        --script ${Work}/test.kvs
                RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
file(READ ${Work}/saved.dfm Saved)
if(NOT Result EQUAL 0 OR NOT Saved MATCHES "object Lamp1: TLamp\n    Left = 40\n    Top = 40\n    Width = 24\n    Height = 24\n    Caption = 'Lamp1'\n    Lit = True\n")
  message(FATAL_ERROR "the plug-in's lamp (${Result}):\n${Out}\n${Err}\n${Saved}")
endif()

# The demo's main form built from a new form, every component placed from the palette, named
# and set up in the inspector, is saved as the demo's own description normalized.
include(${KV_SOURCE_DIR}/tests/cli/lib/DesignerSteps.cmake)
execute_process(COMMAND ${Kvform} normalize ${KV_SOURCE_DIR}/demo/Unit1.dfm
                OUTPUT_VARIABLE Normal TIMEOUT 60)
kv_designer_steps("${Normal}" Steps)
design(0 "" "${Steps}${SaveSteps}" "")
saved_equals("${Normal}")

# A gradient button's Presets acts in the designer as in the designing state: choosing Encarta
# in the inspector gives the button that look's size and frame, the preset is kept for the
# description, and undo takes the whole look back.
design(0 "" "click Designer.PaletteTKVGradButton
click Form1 16 16
click Designer.PropertyFilter
type presets
click Designer.PropPresets
type Encarta
key Enter
expect KVGradButton1.Width 86
expect KVGradButton1.Height 22
expect KVGradButton1.ShowHoverFrame False
${SaveSteps}click Designer.UndoButton
expect KVGradButton1.Width 75
expect KVGradButton1.Presets None
${GiveUpSteps}" "")
file(READ ${Work}/saved.dfm Saved)
foreach(Line "    Width = 86\n    Height = 22\n" "    ShowHoverFrame = False\n" "    Presets = Encarta\n")
  string(FIND "${Saved}" "${Line}" At)
  if(At EQUAL -1)
    message(FATAL_ERROR "the saved button with the Encarta look lacks '${Line}':\n${Saved}")
  endif()
endforeach()
