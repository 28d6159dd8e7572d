object NotesForm: TForm
  Left = 0
  Top = 0
  Caption = 'KV notes'
  ClientWidth = 420
  ClientHeight = 260
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    ScrollBars = ssVertical
    Lines.Strings = (
      'first line'
      'second line')
  end
  object ListBox1: TListBox
    Left = 216
    Top = 8
    Width = 196
    Height = 120
    Items.Strings = (
      'apple'
      'banana'
      'cherry'
      'date'
      'elderberry'
      'fig'
      'grape'
      'honeydew'
      'kiwi'
      'lemon')
  end
  object ScrollBox1: TScrollBox
    Left = 8
    Top = 136
    Width = 200
    Height = 116
    object Edit1: TEdit
      Left = 8
      Top = 8
      Width = 121
      Height = 21
    end
    object Button1: TButton
      Left = 8
      Top = 200
      Width = 75
      Height = 25
      Caption = 'Far'
    end
  end
end
