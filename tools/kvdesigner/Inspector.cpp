#include "Inspector.h"

#include "FileDialogs.h"
#include "FormParser.h"
#include "Graphics.h"
#include "Streaming.h"
#include "StringsEditor.h"
#include "TypInfo.h"
#include "VirtualKeys.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace kv::designer {

namespace {

constexpr int RowHeight = 21;
constexpr int NameWidth = 132;
constexpr int SwatchSize = 13;
constexpr int DotsWidth = 21; // the "..." button of a row that opens a dialog

bool LessNoCase(const String& A, const String& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) <
           std::tolower(static_cast<unsigned char>(Y));
  });
}

// Whether an identifier-valued integer is a colour: its identifiers are the colours'.
bool IsColorProperty(const TPropInfo& P) {
  return P.Kind == TTypeKind::IdentInteger && P.FromIdent && P.FromIdent("clBlack").has_value();
}

// The names of the components on Root that a reference property accepts, by name, after the
// empty entry that clears the reference.
std::vector<String> ReferenceChoices(const TPropInfo& P, TComponent* Root) {
  std::vector<String> Names;
  if (Root == nullptr || !P.AcceptsObject) return {String()};
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    TComponent* C = Root->Components(I);
    if (!C->Name().empty() && P.AcceptsObject(C)) Names.push_back(C->Name());
  }
  std::sort(Names.begin(), Names.end(), LessNoCase);
  Names.insert(Names.begin(), String());
  return Names;
}

// Adds the rows of Info's published properties to Rows, nested objects opened up below Prefix.
// Root is the form whose components references may name.
void CollectRows(TObject* Instance, const TClassInfo* Info, const String& Prefix,
                 std::vector<TInspectorRow>& Rows, int Depth, TComponent* Root) {
  if (Info == nullptr || Depth > 8) return;
  for (const TPropInfo* P : Info->AllProps()) {
    if (P->Withdrawn) continue;
    const String Path = Prefix + P->Name;
    TInspectorRow Row;
    Row.Path = Path;
    Row.Kind = P->Kind;
    switch (P->Kind) {
    case TTypeKind::Class: {
      TObject* Nested = P->GetObj ? P->GetObj(Instance) : nullptr;
      if (Nested == nullptr) continue;
      // A font sums itself up above the rows of its members.
      if (dynamic_cast<TFont*>(Nested) != nullptr) {
        Row.Editor = TRowEditor::Font;
        Rows.push_back(std::move(Row));
      }
      CollectRows(Nested, GetClassInfo(Nested), Path + ".", Rows, Depth + 1, Root);
      continue;
    }
    case TTypeKind::Binary:
      // The data of a picture or a bitmap is the row of the object it belongs to, which loads a
      // file; other data has no editor.
      if (Prefix.empty() || (dynamic_cast<TPicture*>(Instance) == nullptr &&
                             dynamic_cast<TBitmap*>(Instance) == nullptr))
        continue;
      Row.Path = Prefix.substr(0, Prefix.size() - 1);
      Row.ValuePath = Path;
      Row.Editor = TRowEditor::Picture;
      break;
    case TTypeKind::Boolean:
      Row.Editor = TRowEditor::Choice;
      Row.Choices = {"False", "True"};
      break;
    case TTypeKind::Enumeration:
      if (P->Enum == nullptr) break;
      Row.Editor = TRowEditor::Choice;
      Row.Choices = P->Enum()->Names;
      break;
    case TTypeKind::IdentInteger:
      if (!IsColorProperty(*P)) break;
      Row.Editor = TRowEditor::Color;
      Row.Choices = ColorIdents();
      break;
    case TTypeKind::Component:
      Row.Editor = TRowEditor::Reference;
      Row.Choices = ReferenceChoices(*P, Root);
      break;
    case TTypeKind::Strings:
      Row.Editor = TRowEditor::Strings;
      break;
    default:
      break;
    }
    Rows.push_back(Row);
    // A set's elements follow it, each a row of its own that puts it in or takes it out.
    if (P->Kind == TTypeKind::Set && P->Enum != nullptr)
      for (const String& Element : P->Enum()->Names) {
        TInspectorRow ElementRow;
        ElementRow.Path = Path + "." + Element;
        ElementRow.Kind = TTypeKind::Boolean;
        ElementRow.Editor = TRowEditor::SetElement;
        ElementRow.Choices = {"False", "True"};
        ElementRow.ValuePath = Path;
        ElementRow.Element = Element;
        Rows.push_back(std::move(ElementRow));
      }
  }
}

std::vector<TInspectorRow> RowsOf(TComponent* C) {
  // References name components of the form: the form itself when it is the one selected.
  TComponent* Root = dynamic_cast<TCustomForm*>(C) != nullptr ? C : C->Owner();
  std::vector<TInspectorRow> Rows;
  CollectRows(C, GetClassInfo(C), "", Rows, 0, Root);
  return Rows;
}

// The object a dotted path leads to from C (a nested object, a list of strings), or nothing.
TObject* ObjectAt(TObject* C, const String& Path) {
  TObject* At = C;
  std::size_t From = 0;
  while (At != nullptr) {
    const std::size_t Dot = Path.find('.', From);
    const TClassInfo* Info = GetClassInfo(At);
    const TPropInfo* P = Info ? Info->FindProp(Path.substr(From, Dot - From)) : nullptr;
    if (P == nullptr || !P->GetObj) return nullptr;
    At = P->GetObj(At);
    if (Dot == String::npos) return At;
    From = Dot + 1;
  }
  return nullptr;
}

// The set's elements as its text lists them.
std::vector<String> SetElements(const String& SetText) {
  std::vector<String> Elements;
  String Current;
  for (char Ch : SetText) {
    if (Ch == '[' || Ch == ']' || Ch == ',' || Ch == ' ') {
      if (!Current.empty()) Elements.push_back(Current);
      Current.clear();
    } else {
      Current += Ch;
    }
  }
  if (!Current.empty()) Elements.push_back(Current);
  return Elements;
}

// What a row shows of one component's value, before the selection's values are compared.
String ComponentValue(const TDesignSurface& Surface, TComponent* C, const TInspectorRow& Row) {
  switch (Row.Editor) {
  case TRowEditor::SetElement:
    return SetHasElement(Surface.PropertyText(C, Row.ValuePath), Row.Element) ? "True" : "False";
  case TRowEditor::Picture: {
    TObject* Object = ObjectAt(C, Row.Path);
    if (auto* Picture = dynamic_cast<TPicture*>(Object))
      return Picture->Graphic() ? "(" + Picture->Graphic()->ClassName() + ")" : "(None)";
    if (auto* Bitmap = dynamic_cast<TBitmap*>(Object))
      return Bitmap->Empty() ? "(None)" : "(" + Bitmap->ClassName() + ")";
    return String();
  }
  case TRowEditor::Font: {
    auto* Font = dynamic_cast<TFont*>(ObjectAt(C, Row.Path));
    return Font ? Format("%s, %d", Font->Name(), Font->Size()) : String();
  }
  case TRowEditor::Strings: {
    auto* List = dynamic_cast<TStrings*>(ObjectAt(C, Row.Path));
    if (List == nullptr || List->Count() == 0) return "(TStrings)";
    return List->Count() == 1 ? String("1 line") : Format("%d lines", List->Count());
  }
  default:
    return Surface.PropertyText(C, Row.Path);
  }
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
      Value = ComponentValue(Surface, Selection[I], Row);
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

bool SetHasElement(const String& SetText, const String& Element) {
  const auto Elements = SetElements(SetText);
  return std::any_of(Elements.begin(), Elements.end(),
                     [&](const String& E) { return SameText(E, Element); });
}

String SetWithElement(const String& SetText, const String& Element, bool In) {
  auto Elements = SetElements(SetText);
  std::erase_if(Elements, [&](const String& E) { return SameText(E, Element); });
  if (In) Elements.push_back(Element);
  String Text;
  for (const String& E : Elements)
    Text += (Text.empty() ? "" : ", ") + E;
  return "[" + Text + "]";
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
  if ((Key == VK_F4 || (Key == VK_DOWN && Shift.Contains(ssAlt))) && OnDropDown) {
    Key = 0;
    OnDropDown();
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
  // The row named exactly keeps the rows nested under it: a font's members, a set's elements.
  std::erase_if(Rows, [&](const TInspectorRow& Row) {
    const String Path = LowerCase(Row.Path);
    return Exact ? Path != Filter && Path.rfind(Filter + ".", 0) != 0
                 : Path.find(Filter) == String::npos;
  });
  bool Same = Rows.size() == FRows.size();
  for (std::size_t I = 0; Same && I < Rows.size(); ++I)
    Same = Rows[I].Path == FRows[I].Row.Path && Rows[I].Kind == FRows[I].Row.Kind &&
           Rows[I].Editor == FRows[I].Row.Editor && Rows[I].Choices == FRows[I].Row.Choices;
  if (!Same) Rebuild(Rows);
  ShowValues();
}

void TInspector::Rebuild(const std::vector<TInspectorRow>& Rows) {
  // The editors of the rows before may be the ones whose handler runs now (a name committed with
  // Enter changes what references may name), so they are put away, hidden and nameless, and
  // freed at the next rebuild, when none of their handlers can be running any more.
  for (TControl* C : FRetired)
    delete C;
  FRetired.clear();
  for (TRowControls& R : FRows)
    for (TControl* C :
         std::initializer_list<TControl*>{R.Caption, R.Edit, R.Combo, R.Swatch, R.Button})
      if (C != nullptr) {
        C->SetVisible(false);
        C->SetName(String());
        FRetired.push_back(C);
      }
  FRows.clear();
  ++FGeneration;
  // Room is left for the vertical scroll bar that a long list of rows brings.
  const int EditorWidth = std::max(60, ClientWidth() - NameWidth - 22);
  // The editors belong to the window, which scripts name them through (Designer.PropCaption).
  TComponent* Holder = Owner() ? Owner() : this;
  FRows.reserve(Rows.size());
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    TRowControls R;
    R.Row = Rows[I];
    const int Y = static_cast<int>(I) * RowHeight;
    R.Caption = new TLabel(Holder);
    R.Caption->SetBounds(4, Y + 4, NameWidth - 6, 13);
    R.Caption->SetCaption(R.Row.Path);
    R.Caption->SetParent(this);
    AddEditors(R, I, Y, EditorWidth);
    FRows.push_back(R);
  }
}

void TInspector::AddEditors(TRowControls& R, std::size_t I, int Y, int Width) {
  TComponent* Holder = Owner() ? Owner() : this;
  const String Name = EditorName(R.Row.Path);
  // A handler acts on row I only while its controls are the current rows', not once a rebuild
  // has put them away (a put-away line still commits what it holds when it loses the focus).
  const auto Live = [this, Generation = FGeneration] { return Generation == FGeneration; };
  int Left = NameWidth;
  if (R.Row.Editor == TRowEditor::Color) {
    R.Swatch = new TColorSwatch(Holder);
    R.Swatch->SetName(Name + "_Swatch");
    R.Swatch->SetBounds(Left + 2, Y + (RowHeight - SwatchSize) / 2, SwatchSize, SwatchSize);
    R.Swatch->SetParent(this);
    Left += SwatchSize + 4;
    Width -= SwatchSize + 4;
  }
  if (!R.Row.Choices.empty()) {
    // A colour's list lies under its line, which leaves only the list's button uncovered.
    R.Combo = new TInspectorCombo(Holder);
    R.Combo->SetName(R.Row.Editor == TRowEditor::Color ? Name + "_List" : Name);
    // Tab goes to a colour's line, which takes numbers as well as names.
    if (R.Row.Editor == TRowEditor::Color) R.Combo->SetTabStop(false);
    R.Combo->SetBounds(Left, Y, Width, RowHeight);
    R.Combo->SetParent(this);
    for (const String& Choice : R.Row.Choices)
      R.Combo->Items()->Add(Choice);
    R.Combo->OnChange = [this, I, Live](TObject*) {
      if (Live() && !FShowing) Commit(I, FRows[I].Combo->Text());
    };
    R.Combo->OnCommit = [this, I, Live] {
      if (Live()) Commit(I, FRows[I].Combo->Text());
    };
  }
  const bool Dialog = R.Row.Editor == TRowEditor::Strings || R.Row.Editor == TRowEditor::Picture;
  if (R.Combo != nullptr && R.Row.Editor != TRowEditor::Color) return;
  int EditWidth = Width;
  if (R.Combo != nullptr) EditWidth -= TCustomComboBox::ButtonWidth + 2;
  if (Dialog) EditWidth -= DotsWidth;
  R.Edit = new TInspectorEdit(Holder);
  R.Edit->SetName(Name);
  R.Edit->SetBounds(Left, Y, EditWidth, RowHeight);
  R.Edit->SetParent(this);
  R.Edit->OnRevert = [this] { ShowValues(); };
  if (R.Row.Editor == TRowEditor::Color)
    R.Edit->OnDropDown = [this, I, Live] {
      if (Live()) FRows[I].Combo->DropDown();
    };
  if (Dialog) {
    // The line only names what the property holds; Enter, a double click and "..." edit it.
    R.Edit->SetReadOnly(true);
    R.Edit->OnCommit = [this, I, Live] {
      if (Live()) OpenEditor(I);
    };
    R.Edit->OnDblClick = [this, I, Live](TObject*) {
      if (Live()) OpenEditor(I);
    };
    R.Button = new TButton(Holder);
    R.Button->SetName(Name + "_Button");
    R.Button->SetCaption("...");
    R.Button->SetBounds(Left + EditWidth, Y, DotsWidth, RowHeight);
    R.Button->SetParent(this);
    R.Button->OnClick = [this, I, Live](TObject*) {
      if (Live()) OpenEditor(I);
    };
  } else if (R.Row.Editor == TRowEditor::Font) {
    R.Edit->SetReadOnly(true);
  } else {
    R.Edit->OnCommit = [this, I, Live] {
      if (Live()) Commit(I, FRows[I].Edit->Text());
    };
  }
}

void TInspector::ShowValues() {
  FShowing = true;
  for (TRowControls& R : FRows)
    ShowValue(R);
  FShowing = false;
}

void TInspector::ShowValue(TRowControls& R) {
  const String Text = RowText(FSurface, R.Row);
  if (R.Combo) {
    int Index = -1;
    for (std::size_t K = 0; K < R.Row.Choices.size(); ++K)
      if (SameText(R.Row.Choices[K], Text)) Index = static_cast<int>(K);
    R.Combo->SetItemIndex(Index);
  }
  if (R.Edit) {
    R.Edit->SetText(Text);
    R.Edit->SetModified(false);
  }
  if (R.Swatch) {
    std::optional<TColor> Color;
    if (!Text.empty()) try {
        Color = StringToColor(Text);
      } catch (const EConvertError&) {
      }
    if (Color) R.Swatch->SetColor(*Color);
    R.Swatch->SetVisible(Color.has_value());
  }
}

bool TInspector::SetValue(const TInspectorRow& Row, const String& Value) {
  try {
    if (Row.Path == "Name")
      FSurface.Rename(Value);
    else
      FSurface.SetProperty(Row.ValuePath.empty() ? Row.Path : Row.ValuePath, Value);
    if (OnMessage) OnMessage(String());
    return true;
  } catch (const Exception& E) {
    // The value was one line of its own: the place the reader names in it says nothing.
    String Message = E.Message();
    int Skip = 0;
    if (std::sscanf(Message.c_str(), "Line %*d, column %*d: %n", &Skip) >= 0 && Skip > 0)
      Message.erase(0, static_cast<std::size_t>(Skip));
    // Text that is no value at all is refused before any setter sees it, by a message that
    // names neither the property nor the text; the user is told both.
    if (dynamic_cast<const EParserError*>(&E) != nullptr)
      Message = Format("Invalid value \"%s\" for property \"%s\": %s", Value, Row.Path, Message);
    if (OnMessage) OnMessage(Message);
    ShowValues();
    return false;
  }
}

void TInspector::Commit(std::size_t Index, const String& Text) {
  const TInspectorRow Row = FRows[Index].Row;
  if (Row.Editor == TRowEditor::SetElement) {
    // Every selected component gets the set of the first with the element put in or taken out.
    const auto& Selection = FSurface.Selection();
    if (Selection.empty() || Text.empty()) return;
    const String Set = FSurface.PropertyText(Selection.front(), Row.ValuePath);
    SetValue(Row, SetWithElement(Set, Row.Element, SameText(Text, "True")));
    return;
  }
  SetValue(Row, Row.Path == "Name" ? Text : DescriptionValue(Row, Text));
}

void TInspector::OpenEditor(std::size_t Index) {
  const TInspectorRow Row = FRows[Index].Row;
  if (FSurface.Selection().empty()) return;
  if (Row.Editor == TRowEditor::Strings) EditStrings(Row);
  if (Row.Editor == TRowEditor::Picture) LoadPicture(Row);
}

void TInspector::EditStrings(const TInspectorRow& Row) {
  // The dialog starts from the first selected component's lines; OK gives them to all.
  std::vector<String> Lines;
  if (auto* List = dynamic_cast<TStrings*>(ObjectAt(FSurface.Selection().front(), Row.Path)))
    for (int I = 0; I < List->Count(); ++I)
      Lines.push_back(List->Strings(I));
  const auto Edited = EditStringsDialog(Row.Path, Lines);
  if (!Edited || *Edited == Lines) return;
  String Value = "(";
  for (std::size_t I = 0; I < Edited->size(); ++I)
    Value += (I > 0 ? " " : "") + kv::form::QuoteString((*Edited)[I]);
  SetValue(Row, Value + ")");
}

void TInspector::LoadPicture(const TInspectorRow& Row) {
  TOpenDialog Dialog(nullptr);
  Dialog.SetFilter("Pictures (*.bmp;*.png)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp|"
                   "PNG images (*.png)|*.png|All files (*.*)|*.*");
  Dialog.SetOptions(TOpenOptions{ofFileMustExist});
  if (!Dialog.Execute()) return;
  // The file is read as an icon reads its picture, which knows PNG as well as BMP; its bitmap
  // is then written as the description writes the property's object, and set as a description
  // sets it, so the setter checks it and the change is one step to undo.
  String Value;
  try {
    TIcon Image;
    Image.LoadFromFile(Dialog.FileName());
    if (dynamic_cast<TPicture*>(ObjectAt(FSurface.Selection().front(), Row.Path)) != nullptr) {
      TPicture Picture;
      Picture.SetGraphic(Image.Bitmap());
      Value = GetPropText(&Picture, "Data");
    } else {
      Value = GetPropText(Image.Bitmap(), "Data");
    }
  } catch (const Exception& E) {
    if (OnMessage) OnMessage(E.Message());
    return;
  }
  SetValue(Row, Value);
}

// ---- The colour swatch --------------------------------------------------------------------------

void TColorSwatch::Paint() {
  TCanvas* C = Canvas();
  C->Pen()->SetColor(clBlack);
  // No colour and the default colour show as the frame alone.
  const bool Fills = Color() != clNone && Color() != clDefault;
  C->Brush()->SetStyle(Fills ? bsSolid : bsClear);
  C->Brush()->SetColor(Color());
  C->Rectangle(0, 0, Width(), Height());
}

} // namespace kv::designer
