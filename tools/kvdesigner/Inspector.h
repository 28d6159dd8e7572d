#pragma once
// The object inspector: a row for every published property and event of the selection (the
// properties all selected components share), sorted by name, nested objects opened up as dotted
// paths (Font.Height). Each row has an editor for its kind: a drop-down list of the names of an
// enumeration or a Boolean, a line of text for the others, in the form a description writes
// them, except that a text shows without its quotes. A value is committed with Enter, by leaving
// the editor, or by choosing from the list; the designer sets it through the property's own
// setter, and a refused value shows the setter's message through OnMessage while the editor
// goes back to the value that stays.
//
// Editors are named after their rows, for scripts: PropCaption, PropFont_Height, PropOnClick,
// and PropName for the component's name.

#include "DesignSurface.h"
#include "Forms.h"
#include "StdCombo.h"
#include "StdCtrls.h"
#include "StdEdit.h"
#include "TypInfo.h"

#include <functional>
#include <vector>

namespace kv::designer {

// What a row shows and edits.
struct TInspectorRow {
  String Path; // "Caption", "Font.Height"; "Name" for the name
  TTypeKind Kind = TTypeKind::String;
  std::vector<String> Choices; // enumeration and Boolean names
};

// Every row the selection has in common, sorted by path (case ignored), the name first.
std::vector<TInspectorRow> InspectorRows(const std::vector<TComponent*>& Selection);
// What a row's editor shows for the selection: the value they share, or nothing.
String RowText(const TDesignSurface& Surface, const TInspectorRow& Row);
// The value as a description writes it, from what an editor holds.
String DescriptionValue(const TInspectorRow& Row, const String& EditorText);

// A line editor that takes Enter and Escape for itself: Enter commits, Escape takes back.
class TInspectorEdit : public TEdit {
  KV_CLASS(TInspectorEdit, TEdit)
public:
  using TEdit::TEdit;
  std::function<void()> OnCommit;
  std::function<void()> OnRevert;

protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoExit() override;
};

// A drop-down list of a row's choices. Typing picks the first choice that starts with what was
// typed since the editor got the focus or since the last Enter, which Enter then commits; a
// choice made in the opened list commits at once.
class TInspectorCombo : public TComboBox {
  KV_CLASS(TInspectorCombo, TComboBox)
public:
  using TComboBox::TComboBox;
  std::function<void()> OnCommit;

protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DoEnter() override;

private:
  String FTyped;
};

class TInspector : public TScrollBox {
  KV_CLASS(TInspector, TScrollBox)
public:
  TInspector(TComponent* AOwner, TDesignSurface& Surface);
  // Shows the selection's rows: made anew when the rows differ, otherwise only their values.
  void Refresh();
  // Shows only the rows whose path holds Text (case ignored), or only the row whose path it is;
  // empty shows every row. A long list is found this way without scrolling.
  void SetFilter(const String& Text);
  // Told the setter's message when a value is refused, and an empty text when one is taken.
  std::function<void(const String&)> OnMessage;

private:
  struct TRowControls {
    TInspectorRow Row;
    TLabel* Caption = nullptr;
    TInspectorEdit* Edit = nullptr;
    TInspectorCombo* Combo = nullptr;
  };
  void Rebuild(const std::vector<TInspectorRow>& Rows);
  void ShowValues();
  void Commit(std::size_t Index, const String& Text);

  TDesignSurface& FSurface;
  std::vector<TRowControls> FRows;
  bool FShowing = false; // values are being put into the editors, not typed
  String FFilter;
};

} // namespace kv::designer
