#include "Inspector.h"

#include "FormParser.h"
#include "Streaming.h"
#include "TypInfo.h"
#include "VirtualKeys.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kv::designer {

namespace {

constexpr int RowHeight = 21;
constexpr int NameWidth = 132;

// Adds the rows of Info's published properties to Rows, nested objects opened up below Prefix.
void CollectRows(TObject* Instance, const TClassInfo* Info, const String& Prefix,
                 std::vector<TInspectorRow>& Rows, int Depth) {
  if (Info == nullptr || Depth > 8) return;
  for (const TPropInfo* P : Info->AllProps()) {
    if (P->Withdrawn || P->Kind == TTypeKind::Binary) continue;
    const String Path = Prefix + P->Name;
    if (P->Kind == TTypeKind::Class) {
      TObject* Nested = P->GetObj ? P->GetObj(Instance) : nullptr;
      if (Nested != nullptr) CollectRows(Nested, GetClassInfo(Nested), Path + ".", Rows, Depth + 1);
      continue;
    }
    TInspectorRow Row;
    Row.Path = Path;
    Row.Kind = P->Kind;
    if (P->Kind == TTypeKind::Boolean) Row.Choices = {"False", "True"};
    if (P->Kind == TTypeKind::Enumeration && P->Enum != nullptr) Row.Choices = P->Enum()->Names;
    Rows.push_back(std::move(Row));
  }
}

std::vector<TInspectorRow> RowsOf(TComponent* C) {
  std::vector<TInspectorRow> Rows;
  CollectRows(C, GetClassInfo(C), "", Rows, 0);
  return Rows;
}

bool LessNoCase(const String& A, const String& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) <
           std::tolower(static_cast<unsigned char>(Y));
  });
}

// A row's editor name: the path with its dots as underscores, after "Prop".
String EditorName(const String& Path) {
  String Name = "Prop" + Path;
  std::replace(Name.begin(), Name.end(), '.', '_');
  return Name;
}

} // namespace

std::vector<TInspectorRow> InspectorRows(const std::vector<TComponent*>& Selection) {
  std::vector<TInspectorRow> Rows;
  if (Selection.empty()) return Rows;
  Rows = RowsOf(Selection.front());
  // A multiple selection shows what every selected component has, of the same kind.
  for (std::size_t I = 1; I < Selection.size(); ++I) {
    const auto Others = RowsOf(Selection[I]);
    std::erase_if(Rows, [&](const TInspectorRow& Row) {
      return std::none_of(Others.begin(), Others.end(), [&](const TInspectorRow& O) {
        return SameText(O.Path, Row.Path) && O.Kind == Row.Kind;
      });
    });
  }
  std::stable_sort(Rows.begin(), Rows.end(), [](const TInspectorRow& A, const TInspectorRow& B) {
    return LessNoCase(A.Path, B.Path);
  });
  if (Selection.size() == 1) {
    TInspectorRow Name;
    Name.Path = "Name";
    Rows.insert(Rows.begin(), Name);
  }
  return Rows;
}

String RowText(const TDesignSurface& Surface, const TInspectorRow& Row) {
  const auto& Selection = Surface.Selection();
  if (Selection.empty()) return String();
  if (Row.Path == "Name" && Selection.size() == 1) return Selection.front()->Name();
  String Text;
  for (std::size_t I = 0; I < Selection.size(); ++I) {
    String Value;
    try {
      Value = Surface.PropertyText(Selection[I], Row.Path);
    } catch (const Exception&) {
      return String();
    }
    if (I > 0 && Value != Text) return String();
    Text = Value;
  }
  // Texts show as they read, without the quotes and codes of their description form; an
  // event with no handler and a reference to nothing show empty.
  if (Row.Kind == TTypeKind::String) {
    try {
      return kv::form::ParseValue(Text, TReader::Limits()).Text;
    } catch (const Exception&) {
      return Text;
    }
  }
  if (SameText(Text, "nil")) return String();
  return Text;
}

String DescriptionValue(const TInspectorRow& Row, const String& EditorText) {
  switch (Row.Kind) {
  case TTypeKind::String:
    return kv::form::QuoteString(EditorText);
  case TTypeKind::Component:
  case TTypeKind::Method:
    return EditorText.empty() ? String("nil") : EditorText;
  default:
    return EditorText;
  }
}

// ---- The editor ---------------------------------------------------------------------------------

void TInspectorEdit::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  // Enter and Escape are the editor's own, not the window's default and cancel buttons.
  if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTALLKEYS;
}

void TInspectorEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_RETURN && OnCommit) {
    Key = 0;
    // The handler may rebuild the inspector; this editor stays until the rebuild runs.
    OnCommit();
    return;
  }
  if (Key == VK_ESCAPE && OnRevert) {
    Key = 0;
    OnRevert();
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TInspectorEdit::DoExit() {
  inherited::DoExit();
  if (Modified() && OnCommit) OnCommit();
}

void TInspectorCombo::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTALLKEYS;
}

void TInspectorCombo::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_RETURN && OnCommit) {
    Key = 0;
    FTyped.clear();
    OnCommit();
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TInspectorCombo::KeyPress(char& Key) {
  if (static_cast<unsigned char>(Key) < 0x20) return inherited::KeyPress(Key);
  FTyped += Key;
  for (int I = 0; I < Items()->Count(); ++I)
    if (LowerCase(Items()->Strings(I)).rfind(LowerCase(FTyped), 0) == 0) {
      SetItemIndex(I);
      break;
    }
  Key = 0;
}

void TInspectorCombo::DoEnter() {
  inherited::DoEnter();
  FTyped.clear();
}

// ---- The inspector ------------------------------------------------------------------------------

TInspector::TInspector(TComponent* AOwner, TDesignSurface& Surface)
    : TScrollBox(AOwner), FSurface(Surface) {}

void TInspector::SetFilter(const String& Text) {
  FFilter = Text;
  Refresh();
}

void TInspector::Refresh() {
  auto Rows = InspectorRows(FSurface.Selection());
  const String Filter = LowerCase(FFilter);
  const bool Exact = std::any_of(Rows.begin(), Rows.end(), [&](const TInspectorRow& Row) {
    return SameText(Row.Path, Filter);
  });
  std::erase_if(Rows, [&](const TInspectorRow& Row) {
    return Exact ? !SameText(Row.Path, Filter) : LowerCase(Row.Path).find(Filter) == String::npos;
  });
  bool Same = Rows.size() == FRows.size();
  for (std::size_t I = 0; Same && I < Rows.size(); ++I)
    Same = Rows[I].Path == FRows[I].Row.Path && Rows[I].Kind == FRows[I].Row.Kind &&
           Rows[I].Choices == FRows[I].Row.Choices;
  if (!Same) Rebuild(Rows);
  ShowValues();
}

void TInspector::Rebuild(const std::vector<TInspectorRow>& Rows) {
  for (TRowControls& R : FRows) {
    delete R.Caption;
    delete R.Edit;
    delete R.Combo;
  }
  FRows.clear();
  // Room is left for the vertical scroll bar that a long list of rows brings.
  const int EditorWidth = std::max(60, ClientWidth() - NameWidth - 22);
  // The editors belong to the window, which scripts name them through (Designer.PropCaption).
  TComponent* Holder = Owner() ? Owner() : this;
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    TRowControls R;
    R.Row = Rows[I];
    const int Y = static_cast<int>(I) * RowHeight;
    R.Caption = new TLabel(Holder);
    R.Caption->SetBounds(4, Y + 4, NameWidth - 6, 13);
    R.Caption->SetCaption(R.Row.Path);
    R.Caption->SetParent(this);
    if (!R.Row.Choices.empty()) {
      R.Combo = new TInspectorCombo(Holder);
      R.Combo->SetName(EditorName(R.Row.Path));
      R.Combo->SetBounds(NameWidth, Y, EditorWidth, RowHeight);
      R.Combo->SetParent(this);
      for (const String& Choice : R.Row.Choices)
        R.Combo->Items()->Add(Choice);
      R.Combo->OnChange = [this, I](TObject*) {
        if (!FShowing) Commit(I, FRows[I].Combo->Text());
      };
      R.Combo->OnCommit = [this, I] { Commit(I, FRows[I].Combo->Text()); };
    } else {
      R.Edit = new TInspectorEdit(Holder);
      R.Edit->SetName(EditorName(R.Row.Path));
      R.Edit->SetBounds(NameWidth, Y, EditorWidth, RowHeight);
      R.Edit->SetParent(this);
      R.Edit->OnCommit = [this, I] { Commit(I, FRows[I].Edit->Text()); };
      R.Edit->OnRevert = [this] { ShowValues(); };
    }
    FRows.push_back(R);
  }
}

void TInspector::ShowValues() {
  FShowing = true;
  for (TRowControls& R : FRows) {
    const String Text = RowText(FSurface, R.Row);
    if (R.Combo) {
      int Index = -1;
      for (std::size_t K = 0; K < R.Row.Choices.size(); ++K)
        if (SameText(R.Row.Choices[K], Text)) Index = static_cast<int>(K);
      R.Combo->SetItemIndex(Index);
    } else {
      R.Edit->SetText(Text);
      R.Edit->SetModified(false);
    }
  }
  FShowing = false;
}

void TInspector::Commit(std::size_t Index, const String& Text) {
  const TInspectorRow Row = FRows[Index].Row;
  try {
    if (Row.Path == "Name")
      FSurface.Rename(Text);
    else
      FSurface.SetProperty(Row.Path, DescriptionValue(Row, Text));
    if (OnMessage) OnMessage(String());
  } catch (const Exception& E) {
    // The value was one line of its own: the place the reader names in it says nothing.
    String Message = E.Message();
    int Skip = 0;
    if (std::sscanf(Message.c_str(), "Line %*d, column %*d: %n", &Skip) >= 0 && Skip > 0)
      Message.erase(0, static_cast<std::size_t>(Skip));
    if (OnMessage) OnMessage(Message);
    ShowValues();
  }
}

} // namespace kv::designer
