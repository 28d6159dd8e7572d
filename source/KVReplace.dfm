object KVReplaceDlg: TKVReplaceDlg
  Left = 204
  Top = 114
  BorderStyle = bsDialog
  Caption = 'Ersetzen'
  ClientHeight = 137
  ClientWidth = 372
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 12
    Width = 67
    Height = 13
    Caption = 'Suchen &nach:'
    FocusControl = FindStrEdit
  end
  object Label2: TLabel
    Left = 8
    Top = 44
    Width = 74
    Height = 13
    Caption = 'Ersetzen &durch:'
    FocusControl = ReplaceStrEdit
  end
  object FindStrEdit: TEdit
    Left = 88
    Top = 8
    Width = 190
    Height = 21
    TabOrder = 0
  end
  object ReplaceStrEdit: TEdit
    Left = 88
    Top = 40
    Width = 190
    Height = 21
    TabOrder = 1
  end
  object MatchCaseCBox: TCheckBox
    Left = 8
    Top = 99
    Width = 137
    Height = 17
    Caption = 'Gro'#223'-/kleinschreibung'
    TabOrder = 2
    OnClick = MatchCaseCBoxClick
  end
  object WholeWordCBox: TCheckBox
    Left = 8
    Top = 115
    Width = 137
    Height = 17
    Caption = 'Nur ganze W'#246'rter'
    TabOrder = 3
    OnClick = WholeWordCBoxClick
  end
  object GroupBox1: TGroupBox
    Left = 150
    Top = 64
    Width = 130
    Height = 68
    Caption = 'Optionen'
    TabOrder = 4
    object TxtRBtn: TRadioButton
      Left = 8
      Top = 15
      Width = 113
      Height = 17
      Caption = 'Im gesamten Text'
      TabOrder = 0
      OnClick = TxtRBtnClick
    end
    object CursorRBtn: TRadioButton
      Left = 8
      Top = 31
      Width = 113
      Height = 17
      Caption = 'Ab Cursur'
      TabOrder = 1
      OnClick = CursorRBtnClick
    end
    object MarkedRBtn: TRadioButton
      Left = 8
      Top = 47
      Width = 113
      Height = 17
      Caption = 'Nur in Markierung'
      TabOrder = 2
      OnClick = MarkedRBtnClick
    end
  end
  object ReplaceBtn: TButton
    Left = 288
    Top = 8
    Width = 75
    Height = 25
    Caption = '&Ersetzen'
    ModalResult = 1
    TabOrder = 5
  end
  object ReplaceAllBtn: TButton
    Left = 288
    Top = 40
    Width = 75
    Height = 25
    Caption = '&Alles ersetzen'
    Default = True
    ModalResult = 4
    TabOrder = 6
  end
  object CancelBtn: TButton
    Left = 288
    Top = 72
    Width = 75
    Height = 25
    Caption = 'A&bbrechen'
    Cancel = True
    ModalResult = 2
    TabOrder = 7
  end
end
