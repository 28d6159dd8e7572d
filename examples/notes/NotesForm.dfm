object NotesForm: TNotesForm
  Left = 120
  Top = 80
  Caption = 'Notes'
  ClientWidth = 480
  ClientHeight = 320
  ActiveControl = Memo1
  Menu = MainMenu1
  OnCloseQuery = FormCloseQuery
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 480
    Height = 300
    Align = alClient
    ActivePage = TextSheet
    TabOrder = 0
    object TextSheet: TTabSheet
      Caption = 'Text'
      object Memo1: TMemo
        Left = 0
        Top = 0
        Width = 472
        Height = 272
        Align = alClient
        ScrollBars = ssBoth
        TabOrder = 0
        OnChange = Memo1Change
      end
    end
    object GoalSheet: TTabSheet
      Caption = 'Goal'
      object GoalLabel: TLabel
        Left = 16
        Top = 16
        Width = 200
        Height = 13
        Caption = 'Words to write today:'
      end
      object GoalBar: TTrackBar
        Left = 16
        Top = 36
        Width = 300
        Height = 45
        Min = 100
        Max = 2000
        Frequency = 100
        Position = 500
        TabOrder = 0
        OnChange = GoalBarChange
      end
      object GoalValue: TLabel
        Left = 328
        Top = 44
        Width = 60
        Height = 13
        Caption = '500'
      end
      object ProgressLabel: TLabel
        Left = 16
        Top = 96
        Width = 200
        Height = 13
        Caption = 'Written so far:'
      end
      object GoalProgress: TProgressBar
        Left = 16
        Top = 116
        Width = 300
        Height = 17
        Max = 500
      end
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 300
    Width = 480
    Height = 20
    Panels = <
      item
        Width = 120
      end
      item
        Width = 80
      end
      item
        Width = 50
      end>
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object FileNew: TMenuItem
        Caption = '&New'
        ShortCut = 16462
        OnClick = FileNewClick
      end
      object FileOpen: TMenuItem
        Caption = '&Open...'
        ShortCut = 16463
        OnClick = FileOpenClick
      end
      object FileSave: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = FileSaveClick
      end
      object FileSaveAs: TMenuItem
        Caption = 'Save &As...'
        OnClick = FileSaveAsClick
      end
      object FileSeparator: TMenuItem
        Caption = '-'
      end
      object FileExit: TMenuItem
        Caption = 'E&xit'
        OnClick = FileExitClick
      end
    end
    object EditMenu: TMenuItem
      Caption = '&Edit'
      object EditCut: TMenuItem
        Caption = 'Cu&t'
        ShortCut = 16472
        OnClick = EditCutClick
      end
      object EditCopy: TMenuItem
        Caption = '&Copy'
        ShortCut = 16451
        OnClick = EditCopyClick
      end
      object EditPaste: TMenuItem
        Caption = '&Paste'
        ShortCut = 16470
        OnClick = EditPasteClick
      end
      object EditSelectAll: TMenuItem
        Caption = 'Select &All'
        ShortCut = 16449
        OnClick = EditSelectAllClick
      end
      object EditSeparator: TMenuItem
        Caption = '-'
      end
      object EditFind: TMenuItem
        Caption = '&Find...'
        ShortCut = 16454
        OnClick = EditFindClick
      end
      object EditReplace: TMenuItem
        Caption = '&Replace...'
        ShortCut = 16456
        OnClick = EditReplaceClick
      end
      object EditGoTo: TMenuItem
        Caption = '&Go To Line...'
        ShortCut = 16455
        OnClick = EditGoToClick
      end
    end
    object ViewMenu: TMenuItem
      Caption = '&View'
      object ViewWordWrap: TMenuItem
        Caption = '&Word Wrap'
        AutoCheck = True
        OnClick = ViewWordWrapClick
      end
      object ViewStatusBar: TMenuItem
        Caption = '&Status Bar'
        AutoCheck = True
        Checked = True
        OnClick = ViewStatusBarClick
      end
      object ViewSeparator: TMenuItem
        Caption = '-'
      end
      object ViewSmall: TMenuItem
        Caption = 'S&mall Text'
        AutoCheck = True
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewTextSizeClick
      end
      object ViewNormal: TMenuItem
        Caption = '&Normal Text'
        AutoCheck = True
        Checked = True
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewTextSizeClick
      end
      object ViewLarge: TMenuItem
        Caption = '&Large Text'
        AutoCheck = True
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewTextSizeClick
      end
    end
    object HelpMenu: TMenuItem
      Caption = '&Help'
      object HelpAbout: TMenuItem
        Caption = '&About Notes...'
        OnClick = HelpAboutClick
      end
    end
  end
  object OpenDialog1: TOpenDialog
    Filter = 'Text files (*.txt)|*.txt|All files (*)|*'
    Options = [ofHideReadOnly, ofFileMustExist]
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'txt'
    Filter = 'Text files (*.txt)|*.txt|All files (*)|*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofPathMustExist]
  end
  object SearchDialog1: TKVSearchDialog
  end
  object ReplaceDialog1: TKVReplaceDialog
  end
  object AboutDialog1: TKVAboutDialog
    Title = 'About Notes'
  end
  object Timer1: TTimer
    Interval = 250
    OnTimer = Timer1Timer
  end
end
