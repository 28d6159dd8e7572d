object Form1: TForm1
  Left = 380
  Top = 337
  BorderStyle = bsToolWindow
  Caption = 'KV Library (all components) Demo'
  ClientHeight = 208
  ClientWidth = 366
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDefaultPosOnly
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 180
    Height = 208
    Align = alLeft
    TabOrder = 0
  end
  object Panel2: TPanel
    Left = 187
    Top = 0
    Width = 179
    Height = 208
    Align = alClient
    TabOrder = 1
  end
end
