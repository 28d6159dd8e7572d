#pragma once
// The designer's own window: a row of command buttons with the file name beside them, the
// palette of every registered component class in groups, the inspector, and a status line for
// messages. The form being designed has a window of its own (TDesignSurface).
//
// Keys: Ctrl+N new, Ctrl+O open, Ctrl+S save, F9 try the form; on the designed form also the
// surface's own (arrows, Delete, Escape, Tab, Ctrl+Z/Y/X/C/V).
//
// Every control is named, for scripts: NewButton, OpenButton, SaveButton, SaveAsButton,
// UndoButton, RedoButton, CutButton, CopyButton, PasteButton, DeleteButton, FrontButton,
// BackButton, TryButton, TabOrderButton, AlignLeftsButton, AlignRightsButton, AlignTopsButton,
// AlignBottomsButton, SameWidthsButton, SameHeightsButton, FileNameEdit, GridEdit, StatusLabel;
// palette buttons are Palette followed by the class name (PaletteTKVButton); the inspector's
// editors are described in Inspector.h. The window itself is named Designer.

#include "DesignSurface.h"
#include "ExtCtrls.h"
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

  void NewFile();
  // Opens a description; an error leaves the current form and shows the message.
  bool OpenFile(const String& Path);
  bool SaveFile();
  bool SaveFileAs(const String& Path);
  // Runs the form as a program shows it, out of the designing state, until it closes.
  void TryForm();
  // The status line's text.
  void ShowStatus(const String& Text);
  String StatusText() const;
  String TabOrderText() const;

  bool CloseQuery() override;

private:
  void BuildToolbar();
  void BuildPalette();
  void SurfaceChanged();
  bool Shortcut(Word Key, TShiftState Shift);
  // Takes the keys of the designed form, and the designer's own shortcuts from any control.
  bool TakeEvent(const backend::Event& E);
  String TypedFileName() const;

  std::unique_ptr<TDesignSurface> FSurface;
  String FFileName;
  TEdit* FFileNameEdit = nullptr;
  TEdit* FGridEdit = nullptr;
  TScrollBox* FPalette = nullptr;
  TInspector* FInspector = nullptr;
  TLabel* FStatus = nullptr;
  TLabel* FSelectionLabel = nullptr;
  std::function<bool(const backend::Event&)> FOuterHook;
};

} // namespace kv::designer
