#pragma once
// The object inspector: a row for every published property and event of the selection (the
// properties all selected components share), sorted by name, nested objects opened up as dotted
// paths (Font.Height). Each row has an editor for its kind, showing the value in the form a
// description writes it, except that a text shows without its quotes:
//   - a line of text for texts, numbers, events and the others;
//   - a drop-down list of the names of an enumeration or a Boolean;
//   - a colour: a line that takes a colour's name or a $00BBGGRR number, over a drop-down list of
//     the named colours (its button, F4 or Alt+Down in the line open it), with a swatch of the
//     colour at the row's left;
//   - a set: a line that takes the whole set ([fsBold, fsItalic]), and below it a row of False
//     and True for each of its elements (Font.Style.fsBold);
//   - a reference to a component: a drop-down list of the form's components that the property
//     accepts, and an empty entry that clears it;
//   - a list of strings: the number of lines, and a "..." button (Enter or a double click on the
//     line) that opens the lines in a dialog (StringsEditor.h);
//   - a picture: "(None)" or the class of its graphic, and a "..." button (Enter or a double
//     click) that loads a BMP or PNG file chosen in the file dialog;
//   - a font: its face and size in points, above the rows of its members.
// A value is committed with Enter, by leaving the editor, or by choosing from the list; the
// designer sets it through the property's own setter, and a refused value shows the setter's
// message through OnMessage while the editor goes back to the value that stays.
//
// Editors are named after their rows, for scripts: PropCaption, PropFont_Height, PropOnClick,
// PropFont_Style_fsBold, and PropName for the component's name; the "..." buttons add _Button
// (PropLines_Button), a colour's list _List and its swatch _Swatch.

#include "DesignSurface.h"
#include "Forms.h"
#include "StdCombo.h"
#include "StdCtrls.h"
#include "StdEdit.h"
#include "TypInfo.h"

#include <functional>
#include <vector>

namespace kv::designer {

// The editor a row has.
enum class TRowEditor { Text, Choice, Color, SetElement, Reference, Strings, Picture, Font };

// What a row shows and edits.
struct TInspectorRow {
  String Path; // "Caption", "Font.Height"; "Name" for the name
  TTypeKind Kind = TTypeKind::String;
  TRowEditor Editor = TRowEditor::Text;
  // Enumeration and Boolean names, colour names, the names a reference may take.
  std::vector<String> Choices;
  // The property the row reads and sets when that is not its path: the set of an element's row
  // (Font.Style of Font.Style.fsBold), the data of a picture (Picture.Data of Picture).
  String ValuePath;
  // The element of a set element's row.
  String Element;
};

// Every row the selection has in common, sorted by path (case ignored), the name first. A
// reference's choices are the components of the form the first selected component is on.
std::vector<TInspectorRow> InspectorRows(const std::vector<TComponent*>& Selection);
// A set's text ("[fsBold, fsItalic]") with Element put in (last) or taken out; the setter's
// value and what a description writes of it keep the element type's order whatever this one.
String SetWithElement(const String& SetText, const String& Element, bool In);
// Whether a set's text holds Element (case ignored).
bool SetHasElement(const String& SetText, const String& Element);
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
  // F4 and Alt+Down, for a line that has a list to open.
  std::function<void()> OnDropDown;

protected:
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoExit() override;
};

// The swatch of a colour row: the colour (its Color) in a black frame, hidden where the selected
// components' colours differ or the line holds no colour.
class TColorSwatch : public TGraphicControl {
  KV_CLASS(TColorSwatch, TGraphicControl)
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override;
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
  // Shows only the rows whose path holds Text (case ignored), or only the row whose path it is
  // and the rows nested under it (Font: Font.Height...); empty shows every row. A long list is
  // found this way without scrolling.
  void SetFilter(const String& Text);
  // Told the setter's message when a value is refused, and an empty text when one is taken.
  std::function<void(const String&)> OnMessage;

private:
  struct TRowControls {
    TInspectorRow Row;
    TLabel* Caption = nullptr;
    TInspectorEdit* Edit = nullptr;
    TInspectorCombo* Combo = nullptr;
    TColorSwatch* Swatch = nullptr;
    TButton* Button = nullptr; // the "..." of a list of strings or a picture
  };
  void Rebuild(const std::vector<TInspectorRow>& Rows);
  void AddEditors(TRowControls& R, std::size_t Index, int Y, int Width);
  void ShowValues();
  void ShowValue(TRowControls& R);
  void Commit(std::size_t Index, const String& Text);
  // Sets the row's property to a value as a description writes it; false (after the message)
  // when the setter refused it.
  bool SetValue(const TInspectorRow& Row, const String& Value);
  // The "..." of a row: the dialog of its lines or the file dialog of its picture.
  void OpenEditor(std::size_t Index);
  void EditStrings(const TInspectorRow& Row);
  void LoadPicture(const TInspectorRow& Row);

  TDesignSurface& FSurface;
  std::vector<TRowControls> FRows;
  std::vector<TControl*> FRetired; // the editors of the rows before the last rebuild
  unsigned FGeneration = 0;        // counts the rebuilds
  bool FShowing = false;           // values are being put into the editors, not typed
  String FFilter;
};

} // namespace kv::designer
