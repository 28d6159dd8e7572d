cmake_minimum_required(VERSION 3.25)
# The designed form under the mouse and the keys: controls aligned against an edge of their
# parent move and size only as their alignment lets them, and a form larger than the screen
# scrolls in a window that fits, keeping its designed size and its controls' positions in its
# description.
set(Work ${KV_BINARY_DIR}/cli-kvdesigner-surface)

include(${KV_SOURCE_DIR}/tests/cli/lib/DesignerRun.cmake)

# set_prop(<property> <value> <output variable>): the steps that type a value into the
# inspector's row of the selected component.
function(set_prop Path Value Var)
  set(Steps "click Designer.PropertyFilter\nkey Ctrl+A\ntype ${Path}\nkey Tab\n")
  set(${Var} "${Steps}key Ctrl+A\ntype ${Value}\nkey Enter\n" PARENT_SCOPE)
endfunction()
set_prop(Align alTop AlTop)
set_prop(Align alLeft AlLeft)
set_prop(Align alClient AlClient)
set_prop(Align alBottom AlBottom)

# panel(<name> <left> <top> <width> <height> <align> <tab order>): a panel's description.
function(panel Name Left Top Width Height Align TabOrder Var)
  set(${Var} "  object ${Name}: TPanel
    Left = ${Left}
    Top = ${Top}
    Width = ${Width}
    Height = ${Height}
    Align = ${Align}
    Caption = '${Name}'
    TabOrder = ${TabOrder}
  end
" PARENT_SCOPE)
endfunction()

# Three panels stacked at the top. Panel1 is dragged down, first past both others and then back
# to between them: the stack follows where the mouse is, and the sideways part of the drag does
# nothing. Down moves it a place further (past Panel3), Right does nothing; Shift+Down makes it a
# grid step taller and Shift+Right leaves its width to the form. Panel2, dragged too little to
# pass Panel3 and dropped over it, stays first in the stack rather than going into Panel3.
design(0 "" "click Designer.PaletteTPanel
click Form1 8 8
${AlTop}click Designer.PaletteTPanel
click Form1 8 200
${AlTop}click Designer.PaletteTPanel
click Form1 8 250
${AlTop}expect Panel3.Top 82
move Form1 100 20
press
move Form1 160 120
expect Panel1.Top 82
expect Panel1.Left 0
move Form1 160 70
release
expect Panel2.Top 0
expect Panel1.Top 41
expect Panel3.Top 82
key Down
expect Panel3.Top 41
key Right
expect Panel1.Left 0
key Shift+Down
key Shift+Right
move Form1 100 20
press
move Form1 100 50
release
expect Panel2.Top 0
${SaveSteps}" "")
panel(Panel1 0 82 400 49 alTop 0 P1)
panel(Panel2 0 0 400 41 alTop 1 P2)
panel(Panel3 0 41 400 41 alTop 2 P3)
saved_equals("${FormHead}${P1}${P2}${P3}end\n")

# A panel at the left sizes by its right edge only: its right handle drags it wider on the grid,
# its top handle is no handle and the press there moves nothing, Shift+Right widens it and
# Shift+Down does nothing. One at the bottom (below it: the bottom comes first) sizes by its top
# handle. One that fills the rest of the form neither moves nor sizes, by the mouse or the keys.
design(0 "" "click Designer.PaletteTPanel
click Form1 8 8
${AlLeft}move Form1 185 150
press
move Form1 201 170
release
expect Panel1.Width 200
move Form1 100 1
press
move Form1 100 41
release
expect Panel1.Top 0
expect Panel1.Height 300
key Shift+Right
key Shift+Down
expect Panel1.Width 208
click Designer.PaletteTPanel
click Form1 300 40
${AlBottom}expect Panel2.Top 259
move Form1 200 259
press
move Form1 200 243
release
expect Panel2.Height 60
click Designer.PaletteTPanel
click Form1 300 100
${AlClient}move Form1 300 150
press
move Form1 250 200
release
key Left
key Shift+Left
key Shift+Down
${SaveSteps}" "")
panel(Panel1 0 0 208 240 alLeft 0 P1)
panel(Panel2 0 240 400 60 alBottom 1 P2)
panel(Panel3 208 0 192 240 alClient 2 P3)
saved_equals("${FormHead}${P1}${P2}${P3}end\n")

# A form of 1600 x 1200 opens on a screen of 1024 x 768 in a window that fits from its place
# (100, 50): 924 x 718 with the frame, 900 x 675 for the controls beside the scroll bars. Both
# thumbs dragged to the ends of their bars scroll by 700 and 525; the button far down is dragged
# on the grid there. The form's own size handle shows in the corner of the window and makes the
# designed form smaller, which the inspector shows. The saved description has the designed size
# and the button's new place.
set(LargeHead "object Form1: TForm1
  Left = 100
  Top = 50
  Width = 1608
  Height = 1227
  Caption = 'Large'
  Color = clBtnFace
  ParentColor = False
  Visible = False
  ClientHeight = 1200
  ClientWidth = 1600
  PixelsPerInch = 96
  TextHeight = 13
")
function(far_button Left Top Var)
  set(${Var} "  object Button1: TButton
    Left = ${Left}
    Top = ${Top}
    Width = 75
    Height = 25
    Caption = 'Far'
    TabOrder = 0
  end
" PARENT_SCOPE)
endfunction()
far_button(1400 1100 Far)
file(WRITE ${Work}/large.dfm "${LargeHead}${Far}end\n")
design(0 ${Work}/large.dfm "move Form1 908 100
press
move Form1 908 670
release
move Form1 100 683
press
move Form1 890 683
release
move Form1 710 585
press
move Form1 750 625
release
expect Designer.SelectionLabel.Caption 'Button1: TButton'
move Form1 896 671
press
move Form1 888 663
release
click Form1 20 20
click Designer.PropertyFilter
key Ctrl+A
type ClientHeight
expect Designer.PropClientHeight.Text '1192'
${SaveSteps}" "")
far_button(1440 1144 Far)
string(REPLACE "Width = 1608\n  Height = 1227" "Width = 1600\n  Height = 1219" Smaller
               "${LargeHead}")
string(REPLACE "ClientHeight = 1200\n  ClientWidth = 1600"
               "ClientHeight = 1192\n  ClientWidth = 1592" Smaller "${Smaller}")
saved_equals("${Smaller}${Far}end\n")

# Tab selects the button and scrolls the form just far enough to show it whole (575, 450), where
# it is dragged; a label placed there lands on the grid of the whole form.
design(0 ${Work}/large.dfm "click Form1 20 20
key Tab
expect Designer.SelectionLabel.Caption 'Button1: TButton'
move Form1 830 655
press
move Form1 790 615
release
click Designer.PaletteTLabel
click Form1 100 100
${SaveSteps}" "")
far_button(1360 1064 Far)
saved_equals("${LargeHead}  object Label1: TLabel
    Left = 672
    Top = 552
    Width = 32
    Height = 13
    Caption = 'Label1'
  end
${Far}end
")
