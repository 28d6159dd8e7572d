#pragma once
// The designer's own window: a row of command buttons with the file name beside them, the
// palette of every registered component class in groups, the inspector, and a status line for
// messages. The form being designed has a window of its own (TDesignSurface).
//
// Keys: Ctrl+N new, Ctrl+O open, Ctrl+S save, Ctrl+Q close the designer, F9 try the form; on
// the designed form also the surface's own (arrows, Delete, Escape, Tab, Ctrl+Z/Y/X/C/V).
//
// Files are chosen in the library's file dialogs (TOpenDialog, TSaveDialog; their form is
// FileDialog). A changed form is not left without a question: New, Open and closing the designer
// ask "Save changes to NAME?" in a message box named SaveChangesDialog (YesButton, NoButton,
// CancelButton). The tab order button opens the tab order dialog (TabOrderDialog.h).
//
// Every control is named, for scripts: NewButton, OpenButton, SaveButton, SaveAsButton,
// UndoButton, RedoButton, CutButton, CopyButton, PasteButton, DeleteButton, FrontButton,
// BackButton, TryButton, TabOrderButton, AlignLeftsButton, AlignRightsButton, AlignTopsButton,
// AlignBottomsButton, SameWidthsButton, SameHeightsButton, FileNameEdit (the current file, read
// only), GridEdit, StatusLabel; palette buttons are Palette followed by the class name
// (PaletteTKVButton); the inspector's editors are described in Inspector.h. The window itself is
// named Designer.

#include "DesignSurface.h"
#include "ExtCtrls.h"
#include "FileDialogs.h"
#include "Forms.h"
#include "Inspector.h"
#include "StdCtrls.h"
#include "TypInfo.h"

#include <optional>

#include <memory>

namespace kv::designer {

// The palette's groups, in the order they show.
enum class TPaletteGroup { Standard, Library, Dialogs, User };

// Where a class goes in the palette; nothing for a class that cannot be placed (forms, abstract
// bases, classes that are no components). BuiltIn tells whether the class came with the program
// rather than from a plug-in.
std::optional<TPaletteGroup> PaletteGroupOf(const TClassInfo& Info, bool BuiltIn);
// Takes note of the classes registered so far as the program's own: a program calls it before
// it loads plug-ins, whose classes then form the palette's group of user components.
void NoteBuiltInClasses();

// A palette button: the class's picture (ClassPicture.h) on a raised face. It shows pressed
// while its class is the one the next click places.
class TPaletteButton : public TGraphicControl {
  KV_CLASS(TPaletteButton, TGraphicControl)
public:
  TPaletteButton(TComponent* AOwner, const String& ClassName, const TDesignSurface& Surface);

protected:
  void Paint() override;

private:
  String FClassName;
  const TDesignSurface& FSurface;
};

class TDesignerForm : public TForm {
  KV_CLASS(TDesignerForm, TForm)
public:
  explicit TDesignerForm(TComponent* AOwner);
  ~TDesignerForm() override;

  TDesignSurface& Surface() { return *FSurface; }
  // The file being designed (empty for a new form that was never saved).
  const String& FileName() const { return FFileName; }

  // A new form, once a changed form was saved or given up (MayLeaveForm).
  void NewFile();
  // Opens a description; an error leaves the current form and shows the message.
  bool OpenFile(const String& Path);
  // Opens the description chosen in the open dialog, once a changed form was saved or given up.
  void OpenChosenFile();
  // Saves under the current name; a form never saved asks for one (SaveFileAs).
  bool SaveFile();
  // Saves under the name chosen in the save dialog, which proposes the current one; false when
  // the user cancelled or the file cannot be written.
  bool SaveFileAs();
  bool SaveFileAs(const String& Path);
  // Asks whether to save a changed form before it is left: true when it was saved or the user
  // gave it up, false when the user cancelled (or saving failed). An unchanged form is left
  // without a question.
  bool MayLeaveForm();
  // The question MayLeaveForm asks.
  String SaveChangesQuestion() const;
  // Whether the designer's window was closed (it asked, and was not cancelled).
  bool Closed() const { return FClosed; }
  // Lets the user put the windowed controls of the selected container (or of the selected
  // control's parent, or of the form) in a new tab order.
  void EditTabOrder();
  // Runs the form as a program shows it, out of the designing state, until it closes.
  void TryForm();
  // The status line's text.
  void ShowStatus(const String& Text);
  String StatusText() const;

  bool CloseQuery() override;

protected:
  void DoClose(TCloseAction& Action) override;

private:
  void BuildToolbar();
  void BuildPalette();
  void SurfaceChanged();
  bool Shortcut(Word Key, TShiftState Shift);
  // Takes the keys of the designed form, and the designer's own shortcuts from any control.
  bool TakeEvent(const backend::Event& E);
  void ShowFileName();
  // The container whose tab order the tab order command edits.
  TWinControl* TabOrderContainer() const;

  std::unique_ptr<TDesignSurface> FSurface;
  String FFileName;
  TEdit* FFileNameEdit = nullptr;
  TEdit* FGridEdit = nullptr;
  TScrollBox* FPalette = nullptr;
  TInspector* FInspector = nullptr;
  TLabel* FStatus = nullptr;
  TLabel* FSelectionLabel = nullptr;
  TOpenDialog* FOpenDialog = nullptr;
  TSaveDialog* FSaveDialog = nullptr;
  bool FClosed = false;
  std::function<bool(const backend::Event&)> FOuterHook;
};

} // namespace kv::designer
