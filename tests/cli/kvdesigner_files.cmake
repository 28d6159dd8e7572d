cmake_minimum_required(VERSION 3.25)
# The designer's files driven by scripts: forms opened and saved through the file dialogs, the
# dialogs cancelled, the question before a changed form is left answered each way, the tab order
# dialog putting controls in a new order (and undo taking it back), and descriptions that cannot
# be opened. The saved descriptions are compared with the text expected.
set(Work ${KV_BINARY_DIR}/cli-kvdesigner-files)

include(${KV_SOURCE_DIR}/tests/cli/lib/DesignerRun.cmake)

# Steps that choose a file in the open or save dialog: its file name field has the focus.
function(choose_file Var Path)
  set(${Var} "key Ctrl+A\ntype ${Path}\nkey Enter\n" PARENT_SCOPE)
endfunction()
choose_file(ChooseSaved ${Work}/saved.dfm)
choose_file(ChooseOne ${Work}/one.dfm)

# A button placed by a click at X, Y of the form, with its tab order.
function(button_text Var Name X Y TabOrder)
  set(${Var} "  object ${Name}: TButton
    Left = ${X}
    Top = ${Y}
    Width = 75
    Height = 25
    Caption = '${Name}'
    TabOrder = ${TabOrder}
  end
" PARENT_SCOPE)
endfunction()
button_text(Button1 Button1 16 16 0)
set(PlaceButton1 "click Designer.PaletteTButton\nclick Form1 16 16\n")
set(OneButtonForm "${FormHead}${Button1}end\n")
file(WRITE ${Work}/one.dfm "${OneButtonForm}")

# Save as: the dialog's Cancel writes nothing and the form stays changed; the name chosen is the
# designer's file from then on, so Save writes there without a dialog; the save dialog proposes
# the current name.
design(0 "" "${PlaceButton1}click Designer.SaveAsButton
click FileDialog.CancelButton
expect Designer.FileNameEdit.Text ''
click Designer.SaveAsButton
${ChooseSaved}expect Designer.FileNameEdit.Text '${Work}/saved.dfm'
expect Designer.Caption 'KV Designer - ${Work}/saved.dfm'
click Designer.PropertyFilter
type caption
click Designer.PropCaption
key Ctrl+A
type Changed
key Enter
expect Designer.Caption 'KV Designer - ${Work}/saved.dfm *'
key Ctrl+S
expect Designer.StatusLabel.Caption 'Saved ${Work}/saved.dfm.'
click Designer.SaveAsButton
expect FileDialog.FileNameEdit.Text 'saved.dfm'
click FileDialog.CancelButton
" "")
string(REPLACE "Caption = 'Button1'" "Caption = 'Changed'" Expected "${OneButtonForm}")
saved_equals("${Expected}")

# Saving over a file that exists asks first: No keeps the dialog open and the file as it was,
# Yes replaces it.
file(WRITE ${Work}/saved.dfm "old\n")
file(WRITE ${Work}/test.kvs "${PlaceButton1}click Designer.SaveAsButton
${ChooseSaved}click NoButton
click FileDialog.CancelButton
expect Designer.FileNameEdit.Text ''
print Designer.Caption
")
execute_process(COMMAND ${Designer} --script ${Work}/test.kvs RESULT_VARIABLE Result
                OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
file(READ ${Work}/saved.dfm Saved)
if(NOT Saved STREQUAL "old\n" OR NOT Out STREQUAL "'KV Designer - (new form) *'\n")
  message(FATAL_ERROR "the refused overwrite (${Result}):\n${Out}\n${Err}\n${Saved}")
endif()
file(WRITE ${Work}/test.kvs "${PlaceButton1}click Designer.SaveAsButton
${ChooseSaved}click YesButton
")
execute_process(COMMAND ${Designer} --script ${Work}/test.kvs RESULT_VARIABLE Result
                OUTPUT_VARIABLE Out ERROR_VARIABLE Err TIMEOUT 120)
if(NOT Result EQUAL 0)
  message(FATAL_ERROR "the allowed overwrite (${Result}):\n${Out}\n${Err}")
endif()
saved_equals("${OneButtonForm}")

# Open: the dialog's Cancel leaves the form; a chosen description opens as the designer's file.
design(0 "" "click Designer.OpenButton
click FileDialog.CancelButton
expect Designer.FileNameEdit.Text ''
click Designer.OpenButton
${ChooseOne}expect Designer.FileNameEdit.Text '${Work}/one.dfm'
expect Button1.Caption 'Button1'
${PlaceButton1}expect Designer.SelectionLabel.Caption 'Button2: TButton'
click Designer.SaveAsButton
expect FileDialog.FileNameEdit.Text 'one.dfm'
${ChooseSaved}" "")
button_text(Button2 Button2 16 16 1)
saved_equals("${FormHead}${Button1}${Button2}end\n")

# The question before a changed form is left. New: Cancel keeps the form, No gives it up; a
# form not changed since is left without a question (the script would end while it waits).
design(0 "" "${PlaceButton1}click Designer.NewButton
expect SaveChangesDialog.Message.Caption 'Save changes to Form1?'
click SaveChangesDialog.CancelButton
expect Button1.Caption 'Button1'
key Ctrl+N
click SaveChangesDialog.NoButton
expect Designer.SelectionLabel.Caption 'Form1: TForm1'
click Designer.NewButton
" "")

# Yes on a form never saved asks for a name in the save dialog, saves, then opens the chosen
# file; cancelling that dialog stays with the form, as Cancel does.
design(0 "" "${PlaceButton1}click Designer.OpenButton
click SaveChangesDialog.YesButton
click FileDialog.CancelButton
expect Designer.FileNameEdit.Text ''
expect Button1.Caption 'Button1'
click Designer.OpenButton
click SaveChangesDialog.YesButton
${ChooseSaved}${ChooseOne}expect Designer.FileNameEdit.Text '${Work}/one.dfm'
" "")
saved_equals("${OneButtonForm}")

# Closing the designer asks too: Cancel keeps it open, Yes saves under the form's own name and
# closes. No closes without saving.
file(WRITE ${Work}/closing.dfm "${OneButtonForm}")
design(0 ${Work}/closing.dfm "click Designer.PropertyFilter
type caption
click Designer.PropCaption
key Ctrl+A
type Closing
key Enter
key Ctrl+Q
expect SaveChangesDialog.Message.Caption 'Save changes to closing.dfm?'
click SaveChangesDialog.CancelButton
expect Designer.Caption 'KV Designer - ${Work}/closing.dfm *'
key Ctrl+Q
click SaveChangesDialog.YesButton
" "")
file(COPY_FILE ${Work}/closing.dfm ${Work}/saved.dfm)
string(REPLACE "Caption = 'Form1'" "Caption = 'Closing'" Expected "${OneButtonForm}")
saved_equals("${Expected}")
file(WRITE ${Work}/kept.dfm "${OneButtonForm}")
design(0 ${Work}/kept.dfm "click Button1
key Delete
key Ctrl+Q
click SaveChangesDialog.NoButton
" "")
file(READ ${Work}/kept.dfm Kept)
if(NOT Kept STREQUAL OneButtonForm)
  message(FATAL_ERROR "closing without saving changed the file:\n${Kept}")
endif()

# A script that ends with the form changed and unsaved meets the question with nothing left to
# answer it.
design(4 "" "${PlaceButton1}" "the script ended while the designer asks \"Save changes to Form1\\?\"")

# The tab order dialog lists the form's windowed controls in tab order with the selected one
# chosen; Down moves it, OK gives the new order (one change for undo), Cancel changes nothing.
# A selected panel's dialog lists the panel's own controls.
design(0 "" "${PlaceButton1}click Designer.PaletteTButton
click Form1 16 48
click Designer.PaletteTEdit
click Form1 16 80
click Designer.PaletteTLabel
click Form1 16 112
click Button1
click Designer.TabOrderButton
expect TabOrderDialog.TabOrderList.Items ('Button1' 'Button2' 'Edit1')
expect TabOrderDialog.TabOrderList.ItemIndex 0
click TabOrderDialog.TabOrderDownButton
click TabOrderDialog.TabOrderDownButton
click TabOrderDialog.TabOrderDownButton
expect TabOrderDialog.TabOrderList.Items ('Button2' 'Edit1' 'Button1')
click TabOrderDialog.TabOrderCancelButton
expect Button1.TabOrder 0
click Designer.TabOrderButton
click TabOrderDialog.TabOrderDownButton
click TabOrderDialog.TabOrderDownButton
click TabOrderDialog.TabOrderOkButton
expect Button1.TabOrder 2
expect Edit1.TabOrder 1
click Designer.UndoButton
expect Button1.TabOrder 0
expect Edit1.TabOrder 2
expect Label1.Caption 'Label1'
click Designer.RedoButton
expect Button1.TabOrder 2
click Designer.PaletteTPanel
move Form1 160 16
press
move Form1 320 160
release
click Designer.PaletteTCheckBox
click Panel1 8 8
click Designer.PaletteTCheckBox
click Panel1 8 40
click Panel1 100 100
click Designer.TabOrderButton
expect TabOrderDialog.TabOrderList.Items ('CheckBox1' 'CheckBox2')
key Down
click TabOrderDialog.TabOrderUpButton
click TabOrderDialog.TabOrderOkButton
${SaveSteps}" "")
button_text(Button1 Button1 16 16 2)
button_text(Button2 Button2 16 48 0)
# A check box placed by a click at Y in the panel.
function(check_box_text Var Name Y TabOrder)
  set(${Var} "    object ${Name}: TCheckBox
      Left = 8
      Top = ${Y}
      Width = 97
      Height = 17
      Caption = '${Name}'
      TabOrder = ${TabOrder}
    end
" PARENT_SCOPE)
endfunction()
check_box_text(CheckBox1 CheckBox1 8 1)
check_box_text(CheckBox2 CheckBox2 40 0)
saved_equals("${FormHead}  object Label1: TLabel
    Left = 16
    Top = 112
    Width = 32
    Height = 13
    Caption = 'Label1'
  end
${Button1}${Button2}  object Edit1: TEdit
    Left = 16
    Top = 80
    Width = 121
    Height = 21
    TabOrder = 1
    Text = 'Edit1'
  end
  object Panel1: TPanel
    Left = 160
    Top = 16
    Width = 160
    Height = 144
    Caption = 'Panel1'
    TabOrder = 3
${CheckBox1}${CheckBox2}  end
end
")

# A description chosen in the open dialog that cannot be read opens nothing: the form and its
# file stay, and the status line gives the message with its line; one that names a class nobody
# registered says which.
file(WRITE ${Work}/broken.dfm "object Form1: TForm1\n  Caption = \n")
file(WRITE ${Work}/unknown.dfm "object Form1: TForm1\n  object X1: TNoSuchClass\n  end\nend\n")
choose_file(ChooseBroken ${Work}/broken.dfm)
choose_file(ChooseUnknown ${Work}/unknown.dfm)
design(0 ${Work}/one.dfm "click Designer.OpenButton
${ChooseBroken}print Designer.StatusLabel.Caption
expect Designer.FileNameEdit.Text '${Work}/one.dfm'
expect Button1.Caption 'Button1'
click Designer.OpenButton
${ChooseUnknown}print Designer.StatusLabel.Caption
expect Designer.FileNameEdit.Text '${Work}/one.dfm'
" "^'Line 3, column 1: Value expected but end of text found \\(in ${Work}/broken.dfm\\)'
'Line 2, column 14: Class TNoSuchClass not found \\(in ${Work}/unknown.dfm\\)'\n$")

# F9 tries the form from the designed form's keys as well; Escape ends the trial, and the form
# comes back as it was saved: the script ends without a question.
design(0 "" "${PlaceButton1}${SaveSteps}click Form1 200 200
key F9
expect Button1.Caption 'Button1'
key Escape
expect Designer.Caption 'KV Designer - ${Work}/saved.dfm'
" "")
saved_equals("${OneButtonForm}")
