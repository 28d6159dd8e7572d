cmake_minimum_required(VERSION 3.25)
# The inspector's editor for each kind of property, driven by scripts as a user drives them: a
# colour chosen from its list or typed as a number, a set's elements switched on and off, a
# reference chosen from the form's components, a list of strings edited in its dialog, a picture
# loaded from a file, and values the setters refuse, whose message shows while the old value
# stays. The saved description is compared with the text expected.
set(Work ${KV_BINARY_DIR}/cli-kvdesigner-inspector)

include(${KV_SOURCE_DIR}/tests/cli/lib/DesignerRun.cmake)

# Steps that show the rows of one property (and those nested under it) and click its editor.
function(row_steps Path Editor Var)
  set(${Var} "click Designer.PropertyFilter\nkey Ctrl+A\ntype ${Path}\nclick Designer.${Editor}\n"
      PARENT_SCOPE)
endfunction()

# A panel's colour is chosen from the list of named colours (its line shows the name), its
# font's colour is typed as a hexadecimal number, and its font's style is switched element by
# element; the font's row sums the font up. A label's reference to a control is chosen from the
# form's edits; a memo's lines are typed in their dialog; an image loads a bitmap file.
row_steps(Color PropColor Color)
row_steps(Font.Color PropFont_Color FontColor)
row_steps(Font PropFont_Style_fsBold Bold)
row_steps(Font PropFont_Style_fsItalic Italic)
row_steps(FocusControl PropFocusControl Focus)
row_steps(Lines PropLines_Button Lines)
row_steps(Picture PropPicture Picture)
design(0 "" "click Designer.PaletteTPanel
click Form1 8 8
${Color}key F4
key Home
key Down
key Down
key Enter
expect Designer.PropColor.Text 'clGreen'
expect Designer.PropColor_Swatch.Color clGreen
${FontColor}key Ctrl+A
type $00FF8000
key Enter
expect Designer.PropFont_Color.Text '16744448'
expect Designer.PropFont_Color_Swatch.Color 16744448
${Bold}key Down
key Enter
${Italic}key Down
key Enter
${Bold}key Up
key Enter
expect Designer.PropFont_Style.Text '[fsItalic]'
expect Designer.PropFont.Text 'MS Sans Serif, 8'
click Designer.PaletteTEdit
click Form1 200 8
click Designer.PaletteTLabel
click Form1 200 48
${Focus}key Down
key Enter
click Designer.PaletteTMemo
click Form1 200 80
${Lines}click StringsMemo
type first line
key Enter
type second line
click StringsOkButton
expect Designer.PropLines.Text '2 lines'
click Designer.PaletteTImage
click Form1 8 200
${Picture}expect Designer.PropPicture.Text '(None)'
key Enter
click FileNameEdit
type ${KV_SOURCE_DIR}/fuzz/seeds/bmpreader/24bit.bmp
click OpenButton
expect Designer.PropPicture.Text '(TBitmap)'
${SaveSteps}" "")
saved_equals("${FormHead}  object Label1: TLabel
    Left = 200
    Top = 48
    Width = 32
    Height = 13
    Caption = 'Label1'
    FocusControl = Edit1
  end
  object Image1: TImage
    Left = 8
    Top = 200
    Width = 105
    Height = 105
    Caption = 'Image1'
    Picture.Data = {
      07544269746D617046000000424D460000000000000036000000280000000200
      000002000000010018000000000010000000C40E0000C40E0000000000000000
      00000000FF00FF000000FF0000FFFFFF0000}
  end
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 185
    Height = 41
    Caption = 'Panel1'
    Color = clGreen
    Font.Charset = DEFAULT_CHARSET
    Font.Color = 16744448
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsItalic]
    ParentFont = False
    TabOrder = 0
  end
  object Edit1: TEdit
    Left = 200
    Top = 8
    Width = 121
    Height = 21
    TabOrder = 1
    Text = 'Edit1'
  end
  object Memo1: TMemo
    Left = 200
    Top = 80
    Width = 185
    Height = 89
    TabOrder = 2
    Lines.Strings = (
      'first line'
      'second line')
  end
end
")

# Values the setters (or the reading of a value) refuse: the message shows in the status line
# and the property keeps its value. Each case: component, row, editor, text typed, message,
# the value kept. A handled splitter refuses to be narrower than its handle.
set(Refused
    "Panel1|Color|PropColor|clNoSuch|Unknown value \"clNoSuch\" for property \"Color\"|clBtnFace"
    "Panel1|Font.Color|PropFont_Color|$1G|Invalid value \"$1G\" for property \"Font.Color\": End of text expected but \"G\" found|clWindowText"
    "Panel1|Width|PropWidth|abc|Invalid value for property \"Width\": integer expected but identifier abc found|185"
    "Panel1|Width|PropWidth|99999999999|Value 99999999999 out of range for property \"Width\" (-2147483648..2147483647)|185"
    "Panel1|Font.Height|PropFont_Height|1.5|Invalid value for property \"Height\": integer expected but number found|-11"
    "Panel1|Font.Charset|PropFont_Charset|300|Value 300 out of range for property \"Charset\" (0..255)|DEFAULT_CHARSET"
    "Panel1|Font.Style|PropFont_Style|[fsNoSuch]|Invalid set element \"fsNoSuch\" for property \"Style\"|[]"
    "KVSplitter1|Width|PropWidth|1|Error setting property \"Width\": Min. width for a handled TKVSplitter component is 7|7")
set(Script "click Designer.PaletteTKVSplitter
click Form1 240 8
click Designer.PaletteTPanel
click Form1 8 8
")
foreach(Case IN LISTS Refused)
  string(REPLACE "|" ";" Case "${Case}")
  list(GET Case 0 Component)
  list(GET Case 1 Path)
  list(GET Case 2 Editor)
  list(GET Case 3 Typed)
  list(GET Case 4 Message)
  list(GET Case 5 Kept)
  row_steps(${Path} ${Editor} Row)
  string(APPEND Script "click ${Component}\n${Row}key Ctrl+A\ntype ${Typed}\nkey Enter\n"
                       "expect Designer.StatusLabel.Caption '${Message}'\n"
                       "expect ${Component}.${Path} ${Kept}\n")
endforeach()
design(0 "" "${Script}${GiveUpSteps}" "")

# What the dialogs leave: a memo's lines typed and then cancelled (Escape, or the Cancel button)
# stay as they were, and the lines taken with OK go back in one undo step; a label's reference is
# cleared with the list's empty entry; a file that is no picture is refused with its reader's
# message, and a PNG file loads. A set's element switched on is one undo step as well.
row_steps(Lines PropLines Lines)
row_steps(FocusControl PropFocusControl Focus)
row_steps(Picture PropPicture_Button Picture)
row_steps(Font PropFont_Style_fsUnderline Underline)
design(0 "" "click Designer.PaletteTMemo
click Form1 8 8
${Lines}key Enter
click StringsMemo
type kept
click StringsOkButton
${Lines}key Enter
click StringsMemo
type  and more
key Escape
expect Memo1.Lines ('kept')
${Lines}key Enter
click StringsMemo
type  and more
click StringsCancelButton
expect Memo1.Lines ('kept')
${Lines}key Enter
click StringsMemo
key Enter
type second
click StringsOkButton
expect Memo1.Lines ('kept' 'second')
click Designer.UndoButton
expect Memo1.Lines ('kept')
expect Designer.PropLines.Text '1 line'
${Underline}key Down
key Enter
expect Memo1.Font.Style [fsUnderline]
click Designer.UndoButton
expect Memo1.Font.Style []
click Designer.PaletteTEdit
click Form1 200 8
click Designer.PaletteTLabel
click Form1 200 48
${Focus}key Down
key Enter
expect Label1.FocusControl Edit1
${Focus}key Home
key Enter
expect Label1.FocusControl nil
click Designer.PaletteTImage
click Form1 8 200
${Picture}click FileNameEdit
type ${KV_SOURCE_DIR}/README.md
click OpenButton
expect Designer.StatusLabel.Caption 'Invalid bitmap: a header of 1447764003 bytes is not a known bitmap header'
expect Designer.PropPicture.Text '(None)'
${Picture}click FileNameEdit
type ${KV_SOURCE_DIR}/fuzz/seeds/png/rgb-4x3.png
click OpenButton
expect Designer.PropPicture.Text '(TBitmap)'
expect Image1.Width 105
${SaveSteps}" "")
file(READ ${Work}/saved.dfm Saved)
foreach(Line "    Lines.Strings = (\n      'kept')\n" "    Picture.Data = {\n      07544269746D6170")
  string(FIND "${Saved}" "${Line}" At)
  if(At LESS 0)
    message(FATAL_ERROR "the saved form lacks '${Line}':\n${Saved}")
  endif()
endforeach()
string(FIND "${Saved}" "FocusControl" At)
if(NOT At LESS 0)
  message(FATAL_ERROR "the saved form keeps the cleared reference:\n${Saved}")
endif()

# A multiple selection: where the panels' colours differ the line is empty and the swatch
# hidden, and a colour chosen from the list (Alt+Down opens it) or an element switched on goes to
# both; the fonts' row sums up their new height.
row_steps(Color PropColor Color)
row_steps(Font PropFont_Style_fsBold Bold)
row_steps(Font PropFont_Height Height)
design(0 "" "click Designer.PaletteTPanel
click Form1 8 8
${Color}key Ctrl+A
type clYellow
key Enter
click Designer.PaletteTPanel
click Form1 8 100
move Form1 4 4
press
move Form1 100 120
release
expect Designer.SelectionLabel.Caption '2 components'
${Color}expect Designer.PropColor.Text ''
expect Designer.PropColor_Swatch.Visible False
key Alt+Down
key Home
key Down
key Enter
expect Designer.PropColor.Text 'clMaroon'
expect Designer.PropColor_Swatch.Visible True
expect Panel1.Color clMaroon
expect Panel2.Color clMaroon
${Bold}key Down
key Enter
expect Panel1.Font.Style [fsBold]
expect Panel2.Font.Style [fsBold]
${Height}key Ctrl+A
type -16
key Enter
expect Designer.PropFont.Text 'MS Sans Serif, 12'
${GiveUpSteps}" "")
