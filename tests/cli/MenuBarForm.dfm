object MenuBarForm: TForm
  Left = 0
  Top = 0
  Caption = 'KV menus'
  ClientWidth = 320
  ClientHeight = 200
  Menu = MainMenu1
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 150
    Height = 21
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object FileSave: TMenuItem
        Caption = '&Save'
        AutoCheck = True
        ShortCut = 16467
      end
      object FileRecent: TMenuItem
        Caption = '&Recent'
        object RecentFirst: TMenuItem
          Caption = '&First'
          AutoCheck = True
        end
      end
    end
    object ViewMenu: TMenuItem
      Caption = '&View'
      object ViewSmall: TMenuItem
        Caption = '&Small'
        AutoCheck = True
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
      object ViewLarge: TMenuItem
        Caption = '&Large'
        AutoCheck = True
        GroupIndex = 1
        RadioItem = True
      end
    end
  end
end
