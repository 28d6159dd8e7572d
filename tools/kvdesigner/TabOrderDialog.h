#pragma once
// The tab order dialog: the windowed controls of one container in the order Tab visits them,
// with Up and Down buttons that move the chosen control one place, and OK and Cancel. The
// designer asks it for a new order and gives that order to the designed form as one change.
//
// Its controls are named, for scripts: the form is TabOrderDialog, the list TabOrderList, the
// buttons TabOrderUpButton, TabOrderDownButton, TabOrderOkButton and TabOrderCancelButton.

#include "Controls.h"

#include <vector>

namespace kv::designer {

// The windowed controls of Container that the designed form owns (Root), in tab order. The
// designer's own controls on the form (its design layer) belong to no description and are left
// out.
std::vector<TWinControl*> TabOrderOf(const TWinControl* Container, const TComponent* Root);

// Moves the item at Index one place up (Delta -1) or down (Delta 1); nothing when it would leave
// the list. Returns the item's index afterwards.
int MoveInOrder(std::vector<TWinControl*>& Order, int Index, int Delta);

// Shows the dialog for Order with the item at Chosen chosen (the first one when Chosen is outside
// the list); true with Order rearranged when the user chose OK, false (Order as it was) when the
// user cancelled.
bool ExecuteTabOrderDialog(std::vector<TWinControl*>& Order, int Chosen);

} // namespace kv::designer
