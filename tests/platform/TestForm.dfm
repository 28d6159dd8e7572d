object TestForm1: TTestForm
  Width = 200
  object Button1: TTestControl
    Width = 75
    Caption = 'From a resource'
  end
end
