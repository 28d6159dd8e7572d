object MainForm: TMainForm
  Left = 200
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Hello'
  ClientHeight = 90
  ClientWidth = 220
  object Greeting: TLabel
    Left = 16
    Top = 16
    Width = 120
    Height = 13
    Caption = 'Press the button.'
  end
  object SayHello: TKVButton
    Left = 16
    Top = 48
    Width = 90
    Height = 25
    Caption = '&Say hello'
    TabOrder = 0
    TabStop = True
    OnClick = SayHelloClick
  end
end
