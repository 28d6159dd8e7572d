object SelectQuery: TSelectQuery
  Left = 245
  Top = 185
  ActiveControl = ItemsCombo
  BorderStyle = bsDialog
  Caption = 'Auswahl'
  ClientHeight = 89
  ClientWidth = 288
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object PromptLabel: TLabel
    Left = 8
    Top = 8
    Width = 3
    Height = 13
    FocusControl = ItemsCombo
  end
  object ItemsCombo: TComboBox
    Left = 8
    Top = 24
    Width = 272
    Height = 21
    Style = csDropDownList
    ItemHeight = 13
    TabOrder = 0
  end
  object OKBtn: TButton
    Left = 124
    Top = 56
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object CancelBtn: TButton
    Left = 205
    Top = 56
    Width = 75
    Height = 25
    Caption = 'Abbrechen'
    Cancel = True
    ModalResult = 2
    TabOrder = 2
  end
end
