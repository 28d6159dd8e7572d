#include "StringsEditor.h"

#include "Forms.h"
#include "StdCtrls.h"
#include "StdMemo.h"
#include "VirtualKeys.h"

#include <memory>

namespace kv::designer {

namespace {

constexpr int Margin = 8;
constexpr int MemoWidth = 320;
constexpr int MemoHeight = 200;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace

std::optional<std::vector<String>> EditStringsDialog(const String& Title,
                                                     const std::vector<String>& Lines) {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetName("StringsEditor");
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->SetCaption(Title);
  Form->SetClientWidth(MemoWidth + 2 * Margin);
  Form->SetClientHeight(MemoHeight + ButtonHeight + 3 * Margin);

  auto* Memo = new TMemo(Form.get());
  Memo->SetName("StringsMemo");
  Memo->SetBounds(Margin, Margin, MemoWidth, MemoHeight);
  Memo->SetParent(Form.get());
  // The lines are the memo's rows, with no empty row after the last, and the caret waits at the
  // end of the last for more.
  String Text;
  for (std::size_t I = 0; I < Lines.size(); ++I)
    Text += (I > 0 ? "\n" : "") + Lines[I];
  Memo->SetText(Text);
  Memo->SetSelStart(static_cast<int>(Text.size()));

  // Enter in the memo breaks the line (its WantReturns), so OK is the default button only for
  // the other controls. The memo wants Escape too; the form sees it first and cancels, as
  // Escape does everywhere else in the dialog.
  Form->SetKeyPreview(true);
  Form->OnKeyDown = [Dialog = Form.get()](TObject*, Word& Key, TShiftState) {
    if (Key != VK_ESCAPE) return;
    Key = 0;
    Dialog->SetModalResult(mrCancel);
  };
  const int ButtonTop = Margin + MemoHeight + Margin;
  const auto NewButton = [&](const char* Name, const char* Caption, int Left, TModalResult Result) {
    auto* Button = new TButton(Form.get());
    Button->SetName(Name);
    Button->SetCaption(Caption);
    Button->SetBounds(Left, ButtonTop, ButtonWidth, ButtonHeight);
    Button->SetModalResult(Result);
    Button->SetParent(Form.get());
    return Button;
  };
  const int CancelLeft = Margin + MemoWidth - ButtonWidth;
  NewButton("StringsOkButton", "OK", CancelLeft - Margin - ButtonWidth, mrOk)->SetDefault(true);
  NewButton("StringsCancelButton", "Cancel", CancelLeft, mrCancel)->SetCancel(true);
  Form->SetActiveControl(Memo);

  if (Form->ShowModal() != mrOk) return std::nullopt;
  std::vector<String> Result;
  for (int I = 0; I < Memo->Lines()->Count(); ++I)
    Result.push_back(Memo->Lines()->Strings(I));
  return Result;
}

} // namespace kv::designer
