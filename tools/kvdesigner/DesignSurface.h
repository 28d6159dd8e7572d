#pragma once
// The form being designed and everything the designer does to it: reading and writing its
// description, the selection, placing, moving and sizing components on the grid, setting
// properties through their own setters, deleting, the clipboard, undo and redo.
//
// The form is read with every component in the designing state and shown in a window of its
// own. Over its client area lies a design layer (TDesignLayer), a control that no description
// sees: it takes the form's mouse and keys for the designer and draws the grid, the grab
// handles and the rubber band over the components, which keep their design look beneath it.
//
// A form larger than the screen gets a window that fits, and scrolls in it with the form's own
// scroll bars; the layer covers the whole designed client area and scrolls with the components.
// The designer works in design coordinates: the form's client coordinates as its description
// holds them, as if it were not scrolled. Its description keeps the designed size, and the
// controls the positions they have at the form's origin.
//
// Every change keeps a copy of the description from before it, so undo and redo read a
// description back rather than reverse each kind of change.

#include "Controls.h"
#include "DesignGeometry.h"
#include "Forms.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv::designer {

class TDesignLayer;

class TDesignSurface {
public:
  TDesignSurface();
  ~TDesignSurface();
  TDesignSurface(const TDesignSurface&) = delete;
  TDesignSurface& operator=(const TDesignSurface&) = delete;

  // ---- The form -----------------------------------------------------------------------------
  // An empty form, Form1 of class TForm1.
  void NewForm();
  // Reads a description; on an error (EParserError, EReadError with its line) raises it and
  // keeps the form it had. SourceName prefixes the messages.
  void OpenText(const String& Text, const String& SourceName);
  // The description as kvform normalize writes it.
  String FormText() const;
  TCustomForm* Form() const { return FForm; }
  // Whether the form changed since NewForm, OpenText or MarkSaved.
  bool Modified() const;
  void MarkSaved();

  // ---- A form larger than its window ------------------------------------------------------
  // The client area's size as designed (the window may show only part of it).
  TPoint DesignedClientSize() const;
  // How far the form is scrolled: the design coordinates of the window's top-left client pixel.
  TPoint ScrollOffset() const;
  // The part of the designed client area the window shows, in design coordinates.
  TRect VisibleRect() const;
  // A control's rectangle in design coordinates.
  TRect DesignRect(const TControl* C) const;

  // ---- The grid -----------------------------------------------------------------------------
  int Grid() const { return FGrid; }
  void SetGrid(int Value);

  // ---- The selection ------------------------------------------------------------------------
  const std::vector<TComponent*>& Selection() const { return FSelection; }
  bool IsSelected(const TComponent* C) const;
  // Selects C alone (the form when C is nothing).
  void SelectOnly(TComponent* C);
  // Adds C to the selection or, when it is there, takes it out (Shift+click).
  void ToggleSelected(TComponent* C);
  void SelectMany(const std::vector<TComponent*>& List);
  // The next (or previous) component of the form in creation order (Tab, Shift+Tab).
  void SelectNext(bool Forward);
  // The parent of the selected control (Escape). Both scroll a large form to show what they
  // select.
  void SelectParent();

  // ---- Placing ------------------------------------------------------------------------------
  // The class the next click or drag on the form places (empty: none, clicks select).
  const String& PlacingClass() const { return FPlacingClass; }
  void SetPlacingClass(const String& ClassName);
  // Places a new component of ClassName on Parent (the form when nothing) in R, in Parent's
  // client coordinates as the description holds them (the form unscrolled); an empty R places it at
  // R's top-left corner in its class's own size. A component that is no control keeps R's corner as
  // its designer position. The component gets the next free name and, where it has one, that name
  // as its caption. Raises EInvalidOperation for a class that cannot be placed.
  TComponent* Place(const String& ClassName, TWinControl* Parent, const TRect& R);
  // The next free name for a component of ClassName: TKVButton gives KVButton1, KVButton2...
  String UniqueName(const String& ClassName) const;

  // ---- Changing ------------------------------------------------------------------------------
  // Moves the selected controls by DX, DY (non-visual components: their designer position). A
  // control aligned against an edge moves only along that edge, a place in its stack of
  // controls of the same alignment (DesignGeometry.h); one aligned to the client area stays.
  void MoveSelection(int DX, int DY);
  // Makes the selected controls DW wider and DH taller (at least a pixel); an aligned control
  // changes only the extent its parent leaves to it.
  void SizeSelection(int DW, int DH);
  // Sets a property of every selected component through its own setter. A refused value raises
  // the setter's exception, and every component keeps its old value.
  void SetProperty(const String& Path, const String& Value);
  // A property's value as a description holds it; the designed form's Visible is the one its
  // description will have, not the shown window's.
  String PropertyText(TComponent* C, const String& Path) const;
  // Renames the selected component (a control whose caption was its name follows).
  void Rename(const String& NewName);
  void DeleteSelection();
  // Lines the selected controls up with the first one selected, or gives them its size.
  enum class TAlignCommand { Lefts, Rights, Tops, Bottoms, Widths, Heights };
  void AlignSelection(TAlignCommand Command);
  void BringSelectionToFront();
  void SendSelectionToBack();

  // ---- The clipboard ------------------------------------------------------------------------
  // The selected components as description text, one object after another.
  String SelectionText() const;
  void CopySelection();
  void CutSelection();
  // Reads components from description text into the selected container (the form when the
  // selection is no container), renaming those whose names are taken; they become the
  // selection. Raises what reading the text raises.
  void PasteText(const String& Text);
  void Paste();

  // ---- Undo ---------------------------------------------------------------------------------
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  void Undo();
  void Redo();

  // ---- Input from the design layer, in design coordinates -----------------------------------
  void MouseDown(TShiftState Shift, const TPoint& P);
  void MouseMove(TShiftState Shift, const TPoint& P);
  void MouseUp(TShiftState Shift, const TPoint& P);
  // True when the designer took the key.
  bool KeyDown(Word Key, TShiftState Shift);

  // ---- What the layer paints ----------------------------------------------------------------
  // The selected controls' rectangles in design coordinates.
  std::vector<TRect> SelectionRects() const;
  // Their alignments, in the same order (alNone for a non-visual component).
  std::vector<TAlign> SelectionAligns() const;
  // The rubber band being dragged, or an empty rectangle.
  TRect RubberBand() const;
  // The topmost component at a point of the form (disabled controls too; the form itself
  // where there is none). Non-visual components are found by their icons.
  TComponent* ComponentAt(const TPoint& P) const;
  // The innermost container (the form, a panel, a group box) at a point.
  TWinControl* ContainerAt(const TPoint& P) const;
  // The icon rectangle of a non-visual component, in design coordinates.
  static TRect IconRect(const TComponent* C);
  // The components that are no controls, which the layer shows as icons.
  std::vector<TComponent*> NonVisualComponents() const;

  // Told after every change of the form or the selection, for the inspector and the title.
  std::function<void()> OnChange;

private:
  struct TSnapshot {
    String Text;
    std::vector<String> Selected;
  };
  enum class TDrag { Nothing, Move, Size, Band, Place, FormSize };

  TSnapshot Snapshot() const;
  void Restore(const TSnapshot& S);
  // Keeps the description from before a change for undo.
  void BeginChange();
  void Changed();
  void ReplaceForm(TCustomForm* NewForm);
  void AdoptForm();
  // Takes the form's size as the designed one and gives its window what fits on the screen.
  void FitFormToScreen();
  // Gives the form's window its designed size, or what fits on the screen of it.
  void FitWindow();
  // Gives the form's window its designed size again (while a property of the form changes).
  void ShowDesignedSize();
  bool Limited() const;
  // The description of the shown form with the designed size and the form unscrolled.
  String DesignedText(const String& ShownText) const;
  // Where the children of C (the form or a container) have their origin, in design coordinates.
  TPoint FormPointOf(const TControl* C) const;
  void ScrollSelectionInView();
  // What to take off a position as the description holds it to get the position of a child of
  // Parent now: the scroll offset for the form's own children, nothing inside a container.
  TPoint ScrollShift(const TWinControl* Parent) const;
  // What to add to C's bounds to get them as the description holds them, where the grid is.
  TPoint GridShift(const TComponent* C) const;
  void FinishDrag(const TPoint& P, TShiftState Shift);
  void MoveDraggedInto(TWinControl* NewParent);
  void GiveHandler(const String& Path, const String& Value);

  std::unique_ptr<TComponent> FDesignOwner; // owns the form, in the designing state
  TCustomForm* FForm = nullptr;
  TDesignLayer* FLayer = nullptr;
  std::vector<TComponent*> FSelection;
  String FPlacingClass;
  int FGrid = 8;
  std::vector<TSnapshot> FUndo;
  std::vector<TSnapshot> FRedo;
  String FSavedText;
  bool FDesignedVisible = true; // the form's Visible as its description has it
  int FDesignedWidth = 0;       // the form's Width and Height as its description has them
  int FDesignedHeight = 0;

  // The drag under way: what it does, where it started, the handle held and the bounds each
  // dragged control had at the start.
  TDrag FDrag = TDrag::Nothing;
  TPoint FDragStart{};
  TPoint FDragNow{};
  THandle FDragHandle = THandle::None;
  std::vector<TRect> FDragBounds;
  TSnapshot FBeforeDrag;
  bool FDragMoved = false;

public:
  // ---- The tab order ------------------------------------------------------------------------
  // Gives the controls of one container the tab order of the list, the first 0, as one change
  // that one undo takes back.
  void SetTabOrders(const std::vector<TWinControl*>& Order);
};

// The control over the designed form's client area that takes its input and draws the grid and
// the handles. Owned by the designer, never by the form, so descriptions do not see it. Handles
// that do nothing (round each of several selected controls, and those of an aligned control on
// the edges its parent holds) are grey, and those that size black, so that a user sees which
// ones to take.
class TDesignLayer : public TCustomControl {
  KV_CLASS(TDesignLayer, TCustomControl)
public:
  TDesignLayer(TComponent* AOwner, TDesignSurface& Surface);
  // Covers the form's designed client area again after its size changed; the layer's own
  // coordinates are design coordinates.
  void Cover();

protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void PaintGrid();
  void PaintIcons();
  void PaintHandles();
  void PointerOver(TControl* Control);

  TDesignSurface& FSurface;
  // The component control the pointer is over (see PointerOver).
  TControl* FUnderPointer = nullptr;
};

} // namespace kv::designer
