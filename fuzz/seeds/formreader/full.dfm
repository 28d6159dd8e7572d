object Form1: TFuzzForm
  Caption = 'It''s a '#8364' form'
  object Panel1: TFuzzControl
    Number = 100
    Color = clRed
    object Button1: TFuzzControl
      Number = -5
      Flag = True
      Kind = fkThree
      Options = [stWholeWord, stBackward]
      Color = 12639424
      Ratio = 1.25E-3
      TextColors.Colors.HoverColor = clWindowText
      TextColors.LightColors.DownColor = $0000FF
      Gradient.Style = gsElliptic
      Buddy = Panel1
      Lines.Strings = (
        'one'
        'two' + 'three')
      Data = {
        000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
        2021}
      OnClick = Clicked
    end
  end
end
