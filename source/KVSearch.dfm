object KVSearchDlg: TKVSearchDlg
  Left = 199
  Top = 118
  ActiveControl = FindStrEdit
  BorderStyle = bsDialog
  Caption = 'Suchen'
  ClientHeight = 105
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
  object FindStrEdit: TEdit
    Left = 88
    Top = 8
    Width = 190
    Height = 21
    TabOrder = 0
  end
  object MatchCaseCBox: TCheckBox
    Left = 8
    Top = 67
    Width = 137
    Height = 17
    Caption = 'Gro'#223'-/kleinschreibung'
    TabOrder = 1
    OnClick = MatchCaseCBoxClick
  end
  object WholeWordCBox: TCheckBox
    Left = 8
    Top = 83
    Width = 137
    Height = 17
    Caption = 'Nur ganze W'#246'rter'
    TabOrder = 2
    OnClick = WholeWordCBoxClick
  end
  object GroupBox1: TGroupBox
    Left = 150
    Top = 32
    Width = 130
    Height = 68
    Caption = 'Optionen'
    TabOrder = 3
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
  object SearchBtn: TButton
    Left = 288
    Top = 8
    Width = 75
    Height = 25
    Caption = '&Suchen'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object CancelBtn: TButton
    Left = 288
    Top = 40
    Width = 75
    Height = 25
    Caption = 'A&bbrechen'
    Cancel = True
    ModalResult = 2
    TabOrder = 5
  end
end
