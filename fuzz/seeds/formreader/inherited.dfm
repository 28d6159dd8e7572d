inherited Form1: TFuzzForm
  object Button1: TFuzzControl [0]
    Caption = 'x'#13#10'y'
  end
  inherited Button1: TFuzzControl
    Number = $7FFFFFFF
  end
  object TFuzzControl
    Items = <
      item
        Caption = 'a'
      end>
  end
end
