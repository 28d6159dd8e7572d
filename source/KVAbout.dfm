object KVAboutDlg: TKVAboutDlg
  Left = 193
  Top = 108
  BorderStyle = bsDialog
  Caption = 'Info'
  ClientHeight = 167
  ClientWidth = 289
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Bevel1: TBevel
    Left = 4
    Top = 109
    Width = 281
    Height = 2
  end
  object ProductL: TLabel
    Left = 56
    Top = 8
    Width = 79
    Height = 13
    Caption = 'Productname:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object VersionL: TLabel
    Left = 56
    Top = 27
    Width = 47
    Height = 13
    Caption = 'Version:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object HomepageL: TLabel
    Left = 8
    Top = 72
    Width = 65
    Height = 13
    Caption = 'Homepage:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object EmailL: TLabel
    Left = 8
    Top = 88
    Width = 39
    Height = 13
    Caption = 'E-mail:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object LegalCopyrightL: TLabel
    Left = 8
    Top = 48
    Width = 58
    Height = 13
    Caption = 'Copyright:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object AppIconImg: TImage
    Left = 8
    Top = 8
    Width = 32
    Height = 32
  end
  object AppHomepageL: TKVUrlLabel
    Left = 80
    Top = 72
    Width = 77
    Height = 13
    Caption = 'AppHomepageL'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TextStyle = tsRaised
    TextColors.Colors.Color = clBlue
    TextColors.Colors.HoverColor = clRed
    TextColors.Colors.DownColor = clWindowText
    TextColors.LightColors.Color = clHighlightText
    TextColors.LightColors.HoverColor = clHighlightText
    TextColors.LightColors.DownColor = clHighlightText
    TextColors.ShadowColors.Color = clGrayText
    TextColors.ShadowColors.HoverColor = clGrayText
    TextColors.ShadowColors.DownColor = clGrayText
  end
  object AppEmailL: TKVUrlLabel
    Left = 80
    Top = 88
    Width = 50
    Height = 13
    Caption = 'AppEmailL'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TextStyle = tsRaised
    TextColors.Colors.Color = clBlue
    TextColors.Colors.HoverColor = clRed
    TextColors.Colors.DownColor = clWindowText
    TextColors.LightColors.Color = clHighlightText
    TextColors.LightColors.HoverColor = clHighlightText
    TextColors.LightColors.DownColor = clHighlightText
    TextColors.ShadowColors.Color = clGrayText
    TextColors.ShadowColors.HoverColor = clGrayText
    TextColors.ShadowColors.DownColor = clGrayText
    NewWindow = False
  end
  object AppCopyrightL: TLabel
    Left = 80
    Top = 48
    Width = 44
    Height = 13
    Caption = 'Copyright'
    Transparent = True
  end
  object AppProductnameL: TKVLabel
    Left = 56
    Top = 16
    Width = 133
    Height = 20
    Caption = 'AppProductnameL'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TextStyle = tsRaised
    TextColors.Colors.Color = clWindowText
    TextColors.Colors.HoverColor = clWindowText
    TextColors.Colors.DownColor = clWindowText
    TextColors.LightColors.Color = clHighlightText
    TextColors.LightColors.HoverColor = clHighlightText
    TextColors.LightColors.DownColor = clHighlightText
    TextColors.ShadowColors.Color = clGrayText
    TextColors.ShadowColors.HoverColor = clGrayText
    TextColors.ShadowColors.DownColor = clGrayText
  end
  object AppVersionL: TKVLabel
    Left = 144
    Top = 27
    Width = 60
    Height = 13
    Caption = 'AppVersionL'
    TextStyle = tsRaised
    TextColors.Colors.Color = clWindowText
    TextColors.Colors.HoverColor = clWindowText
    TextColors.Colors.DownColor = clWindowText
    TextColors.LightColors.Color = clHighlightText
    TextColors.LightColors.HoverColor = clHighlightText
    TextColors.LightColors.DownColor = clHighlightText
    TextColors.ShadowColors.Color = clGrayText
    TextColors.ShadowColors.HoverColor = clGrayText
    TextColors.ShadowColors.DownColor = clGrayText
  end
  object AppCommentL: TKVLabel
    Left = 8
    Top = 120
    Width = 69
    Height = 13
    Caption = 'AppCommentL'
    TextStyle = tsRaised
    WordWrap = True
    TextColors.Colors.Color = clWindowText
    TextColors.Colors.HoverColor = clWindowText
    TextColors.Colors.DownColor = clWindowText
    TextColors.LightColors.Color = clHighlightText
    TextColors.LightColors.HoverColor = clHighlightText
    TextColors.LightColors.DownColor = clHighlightText
    TextColors.ShadowColors.Color = clGrayText
    TextColors.ShadowColors.HoverColor = clGrayText
    TextColors.ShadowColors.DownColor = clGrayText
  end
  object OKBtn: TButton
    Left = 206
    Top = 136
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    Cancel = True
    ModalResult = 1
    TabOrder = 0
  end
end
