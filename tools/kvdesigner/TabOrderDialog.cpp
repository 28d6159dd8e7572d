/*
 * Gathers the windowed controls of one container that the root owns, in tab order, and lets the
 * user rearrange them in a modal dialog. The dialog lists their names, and its Up and Down buttons
 * swap the chosen control with its neighbour in a working copy. OK writes that copy back into the
 * caller's vector; Cancel or Escape leaves the vector untouched.
 */
#include "TabOrderDialog.h"

#include "Forms.h"
#include "StdCtrls.h"
#include "StdList.h"

#include <algorithm>
#include <memory>

namespace kv::designer {

// Only direct children count, and only windowed ones owned by Root, so graphic controls and
// components owned by others are left out.
std::vector<TWinControl*> TabOrderOf(const TWinControl* Container, const TComponent* Root) {
  std::vector<TWinControl*> List;
  for (int I = 0; I < Container->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(Container->Controls(I));
        W != nullptr && W->Owner() == Root)
      List.push_back(W);
  // The stable sort keeps controls that share a TabOrder in the order the container holds them.
  std::stable_sort(List.begin(), List.end(),
                   [](TWinControl* A, TWinControl* B) { return A->TabOrder() < B->TabOrder(); });
  return List;
}

// Returns the moved item's new index, or Index unchanged when either end falls outside Order. For
// example, Index 2 with Delta -1 swaps items 2 and 1 and returns 1, while Index 0 with Delta -1
// returns 0. With nothing chosen, Index is -1 and nothing moves.
int MoveInOrder(std::vector<TWinControl*>& Order, int Index, int Delta) {
  const int To = Index + Delta;
  if (Index < 0 || To < 0 || Index >= static_cast<int>(Order.size()) ||
      To >= static_cast<int>(Order.size()))
    return Index;
  std::swap(Order[static_cast<std::size_t>(Index)], Order[static_cast<std::size_t>(To)]);
  return To;
}

namespace {

constexpr int Margin = 8;
constexpr int ListWidth = 200;
constexpr int ListHeight = 180;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 6;

TButton* NewButton(TForm* Form, const char* Name, const char* Caption, int Top) {
  auto* B = new TButton(Form);
  B->SetName(Name);
  B->SetCaption(Caption);
  B->SetBounds(Margin + ListWidth + Margin, Top, ButtonWidth, ButtonHeight);
  B->SetParent(Form);
  return B;
}

// Shows Order's names in the list with the item at Index chosen.
void ShowOrder(TListBox* List, const std::vector<TWinControl*>& Order, int Index) {
  List->Items()->BeginUpdate();
  List->Items()->Clear();
  for (TWinControl* W : Order)
    List->Items()->Add(W->Name());
  List->Items()->EndUpdate();
  List->SetItemIndex(Index);
}

} // namespace

bool ExecuteTabOrderDialog(std::vector<TWinControl*>& Order, int Chosen) {
  const auto Form = std::make_unique<TForm>(nullptr);
  Form->SetName("TabOrderDialog");
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->SetCaption("Tab order");
  Form->SetClientWidth(Margin + ListWidth + Margin + ButtonWidth + Margin);
  Form->SetClientHeight(Margin + ListHeight + Margin);
  auto* List = new TListBox(Form.get());
  List->SetName("TabOrderList");
  List->SetBounds(Margin, Margin, ListWidth, ListHeight);
  List->SetParent(Form.get());
  // The dialog works on a copy, so that Cancel leaves the caller's order as it was.
  std::vector<TWinControl*> Working = Order;
  // A Chosen outside the list selects the first control, or nothing when the list is empty.
  if (Chosen < 0 || Chosen >= static_cast<int>(Working.size())) Chosen = Working.empty() ? -1 : 0;
  ShowOrder(List, Working, Chosen);
  const auto Mover = [&Working, List](int Delta) {
    return [&Working, List, Delta](TObject*) {
      // The list is refilled and the moved control reselected at its new position, so repeated
      // clicks keep moving the same control.
      ShowOrder(List, Working, MoveInOrder(Working, List->ItemIndex(), Delta));
    };
  };
  NewButton(Form.get(), "TabOrderUpButton", "Up", Margin)->OnClick = Mover(-1);
  NewButton(Form.get(), "TabOrderDownButton", "Down", Margin + ButtonHeight + ButtonGap)->OnClick =
      Mover(1);
  auto* Ok = NewButton(Form.get(), "TabOrderOkButton", "OK",
                       Margin + ListHeight - 2 * ButtonHeight - ButtonGap);
  Ok->SetModalResult(mrOk);
  Ok->SetDefault(true);
  auto* Cancel =
      NewButton(Form.get(), "TabOrderCancelButton", "Cancel", Margin + ListHeight - ButtonHeight);
  Cancel->SetModalResult(mrCancel);
  Cancel->SetCancel(true);
  Form->SetActiveControl(List);
  if (Form->ShowModal() != mrOk) return false;
  Order = Working;
  return true;
}

} // namespace kv::designer
