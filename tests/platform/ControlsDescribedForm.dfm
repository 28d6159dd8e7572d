object DescribedForm: TDescribedForm
  Left = 200
  Top = 120
  BorderStyle = bsToolWindow
  Caption = 'Described'
  ClientHeight = 208
  ClientWidth = 366
  Position = poDesigned
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object Left1: TCustomControl
    Left = 0
    Top = 0
    Width = 180
    Height = 10
    Align = alLeft
    TabOrder = 0
    object Inner1: TCustomControl
      Left = 40
      Top = 48
      Width = 75
      Height = 25
      Cursor = crHandPoint
      Caption = 'Inner'
      TabOrder = 0
      TabStop = True
      OnClick = InnerClick
    end
  end
  object Client1: TCustomControl
    Left = 187
    Top = 0
    Width = 10
    Height = 10
    Align = alClient
    TabOrder = 1
  end
end
