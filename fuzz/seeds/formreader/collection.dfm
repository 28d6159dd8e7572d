object Form1: TFuzzForm
  object Panel1: TFuzzControl
    Items = <
      item
        Number = 50
        Caption = 'first'
        Buddy = Button1
        OnClick = Clicked
      end
      item
      end>
    object Button1: TFuzzControl
      Items = <
        item
          Caption = 'x'
        end>
      Items = <
        item
          Buddy = Panel1
        end>
    end
  end
end
