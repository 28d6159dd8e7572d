#include "Dialogs.h"

#include "StdButtons.h"
#include "StdEdit.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Win32.h"

#include <algorithm>
#include <array>
#include <memory>

namespace kv {

namespace {

// The texts of the dialogs, German as the library writes them; the catalog "kvlib" of the
// user's language translates them.
String DialogText(const char* Text) {
  return TranslatedText("kvlib", Text);
}

const char* const TypeCaptions[] = {"Warnung", "Fehler", "Information", "Bestätigen", ""};

struct TButtonKind {
  const char* Name; // the button's component name without "Button"
  const char* Caption;
  TModalResult Result;
};

// In the order the buttons stand in a row.
constexpr std::array<TButtonKind, 12> ButtonKinds{{
    {"Yes", "&Ja", mrYes},
    {"No", "&Nein", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Abbrechen", mrCancel},
    {"Abort", "&Abbrechen", mrAbort},
    {"Retry", "&Wiederholen", mrRetry},
    {"Ignore", "&Ignorieren", mrIgnore},
    {"All", "&Alle", mrAll},
    {"NoToAll", "N&ein für alle", mrNoToAll},
    {"YesToAll", "Ja für &alle", mrYesToAll},
    {"Help", "&Hilfe", mrNone},
    {"Close", "&Schließen", mrCancel},
}};

// The classic layout, in pixels of a 96-dpi screen.
constexpr int Margin = 11;      // around everything
constexpr int IconSize = 32;    // the icon's square
constexpr int IconSpacing = 15; // between the icon and the text
constexpr int TextSpacing = 17; // between the text and the buttons
constexpr int ButtonWidth = 75; // at least; wider for a longer caption
constexpr int ButtonHeight = 23;
constexpr int ButtonSpacing = 6;

// The size of Text broken into lines no wider than MaxWidth, in Font.
TSize MeasureText(const String& Text, TFont* Font, int MaxWidth) {
  TBitmap Scratch;
  Scratch.Canvas()->SetFont(Font);
  TRect R = Rect(0, 0, MaxWidth, 0);
  DrawTextA(Scratch.Canvas()->Handle(), Text.c_str(), -1, &R,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
  return TSize{R.right - R.left, R.bottom - R.top};
}

TForm* NewDialogForm(const String& Caption) {
  auto* Form = new TForm(nullptr);
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->SetCaption(Caption);
  return Form;
}

TButton* NewButton(TForm* Form, const TButtonKind& Kind, const TRect& Bounds) {
  auto* Button = new TButton(Form);
  Button->SetName(String(Kind.Name) + "Button");
  Button->SetParent(Form);
  Button->SetCaption(DialogText(Kind.Caption));
  Button->SetModalResult(Kind.Result);
  Button->SetBoundsRect(Bounds);
  return Button;
}

} // namespace

// ---- The icon
// -------------------------------------------------------------------------------------

TMessageIcon::TMessageIcon(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, IconSize, IconSize);
}

void TMessageIcon::SetKind(TMsgDlgType Value) {
  if (FKind == Value) return;
  FKind = Value;
  Invalidate();
}

// Each icon is drawn in a 32 x 32 square with the classic colours: a yellow triangle with a
// black "!" (warning), a red disc with a white cross (error), a white disc with a blue "i"
// (information) or a blue "?" (confirmation), each with a dark outline.
void TMessageIcon::Paint() {
  TCanvas* C = Canvas();
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(clBlack);
  switch (FKind) {
  case mtWarning:
    C->Brush()->SetColor(clYellow);
    C->Polygon({Point(15, 1), Point(16, 1), Point(31, 29), Point(0, 29)});
    C->Brush()->SetColor(clBlack);
    C->FillRect(Rect(14, 9, 18, 21));
    C->FillRect(Rect(14, 23, 18, 27));
    break;
  case mtError:
    C->Brush()->SetColor(clRed);
    C->Ellipse(1, 1, 31, 31);
    C->Pen()->SetColor(clWhite);
    C->Pen()->SetWidth(3);
    C->MoveTo(10, 10);
    C->LineTo(22, 22);
    C->MoveTo(22, 10);
    C->LineTo(10, 22);
    break;
  case mtInformation:
  case mtConfirmation:
    C->Brush()->SetColor(clWhite);
    C->Ellipse(1, 1, 31, 31);
    C->Brush()->SetColor(clBlue);
    if (FKind == mtInformation) {
      C->FillRect(Rect(14, 7, 18, 11));
      C->FillRect(Rect(14, 13, 18, 25));
    } else {
      // A question mark: the hook as three bars, the stem and the dot.
      C->FillRect(Rect(11, 7, 21, 10));
      C->FillRect(Rect(18, 9, 21, 15));
      C->FillRect(Rect(14, 14, 20, 17));
      C->FillRect(Rect(14, 16, 17, 20));
      C->FillRect(Rect(14, 22, 17, 25));
    }
    break;
  case mtCustom:
    break;
  }
}

// ---- The message box
// -------------------------------------------------------------------------------

TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  if (Buttons.Empty()) Buttons = TMsgDlgButtons{mbOK};
  const String Caption =
      DlgType == mtCustom ? Application->Title() : DialogText(TypeCaptions[DlgType]);
  std::unique_ptr<TForm> Form(NewDialogForm(Caption));

  const bool HasIcon = DlgType != mtCustom;
  const int TextLeft = Margin + (HasIcon ? IconSize + IconSpacing : 0);
  const TSize Text = MeasureText(Msg, Form->Font(), std::max(Screen->Width() / 2, 100));
  if (HasIcon) {
    auto* Icon = new TMessageIcon(Form.get());
    Icon->SetName("Image");
    Icon->SetParent(Form.get());
    Icon->SetKind(DlgType);
    Icon->SetBounds(Margin, Margin, IconSize, IconSize);
  }
  auto* Label = new TLabel(Form.get());
  Label->SetName("Message");
  Label->SetParent(Form.get());
  Label->SetShowAccelChar(false);
  Label->SetWordWrap(true);
  Label->SetAutoSize(false);
  Label->SetCaption(Msg);
  Label->SetBounds(TextLeft, Margin, Text.cx, Text.cy);

  // One row of buttons, each at least ButtonWidth and wide enough for its caption.
  std::vector<const TButtonKind*> Kinds;
  std::vector<int> Widths;
  for (std::size_t I = 0; I < ButtonKinds.size(); ++I)
    if (Buttons.Contains(static_cast<TMsgDlgBtn>(I))) {
      Kinds.push_back(&ButtonKinds[I]);
      const int Width = MeasureText(DialogText(ButtonKinds[I].Caption), Form->Font(), 1000).cx;
      Widths.push_back(std::max(ButtonWidth, Width + 16));
    }
  int RowWidth = ButtonSpacing * static_cast<int>(Kinds.size() - 1);
  for (const int W : Widths)
    RowWidth += W;
  const int ContentHeight = std::max(HasIcon ? IconSize : 0, Text.cy);
  const int ClientWidth = std::max(TextLeft + Text.cx, Margin + RowWidth) + Margin;
  const int ButtonTop = Margin + ContentHeight + TextSpacing;
  Form->SetClientWidth(ClientWidth);
  Form->SetClientHeight(ButtonTop + ButtonHeight + Margin);

  const TMsgDlgBtn DefaultKind = Buttons.Contains(mbOK) ? mbOK : mbYes;
  const TMsgDlgBtn CancelKind = Buttons.Contains(mbCancel) ? mbCancel
                                : Buttons.Contains(mbNo)   ? mbNo
                                                           : mbOK;
  int X = (ClientWidth - RowWidth) / 2;
  for (std::size_t I = 0; I < Kinds.size(); ++I) {
    TButton* B = NewButton(Form.get(), *Kinds[I],
                           Rect(X, ButtonTop, X + Widths[I], ButtonTop + ButtonHeight));
    const auto Kind = static_cast<TMsgDlgBtn>(Kinds[I] - ButtonKinds.data());
    B->SetTabOrder(static_cast<int>(I));
    if (Kind == DefaultKind) {
      B->SetDefault(true);
      Form->SetActiveControl(B);
    }
    if (Kind == CancelKind) B->SetCancel(true);
    X += Widths[I] + ButtonSpacing;
  }
  return Form.release();
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/) {
  const std::unique_ptr<TForm> Form(CreateMessageDialog(Msg, DlgType, Buttons));
  const TModalResult Result = Form->ShowModal();
  // Closing the window answers as the cancel button does.
  if (Result == mrCancel && !Buttons.Contains(mbCancel) && !Buttons.Contains(mbClose))
    return Buttons.Contains(mbNo) ? mrNo : mrOk;
  return Result;
}

void ShowMessage(const String& Msg) {
  MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK});
}

// ---- The one-line question
// ------------------------------------------------------------------------

bool InputQuery(const String& ACaption, const String& APrompt, String& Value) {
  const std::unique_ptr<TForm> Form(NewDialogForm(ACaption));
  const TSize Prompt = MeasureText(APrompt, Form->Font(), 1000);
  const int Width = std::max(240, Prompt.cx);
  auto* Label = new TLabel(Form.get());
  Label->SetName("Prompt");
  Label->SetParent(Form.get());
  Label->SetCaption(APrompt);
  Label->SetBounds(Margin, Margin, Prompt.cx, Prompt.cy);
  auto* Edit = new TEdit(Form.get());
  Edit->SetName("Value");
  Edit->SetParent(Form.get());
  const int EditTop = Margin + Prompt.cy + 4;
  Edit->SetBounds(Margin, EditTop, Width, Edit->Height());
  Edit->SetText(Value);
  Edit->SelectAll();
  const int ButtonTop = EditTop + Edit->Height() + TextSpacing;
  const int ClientWidth = Width + 2 * Margin;
  const int Right = ClientWidth - Margin;
  TButton* Ok = NewButton(Form.get(), ButtonKinds[mbOK],
                          Rect(Right - 2 * ButtonWidth - ButtonSpacing, ButtonTop,
                               Right - ButtonWidth - ButtonSpacing, ButtonTop + ButtonHeight));
  Ok->SetDefault(true);
  TButton* Cancel =
      NewButton(Form.get(), ButtonKinds[mbCancel],
                Rect(Right - ButtonWidth, ButtonTop, Right, ButtonTop + ButtonHeight));
  Cancel->SetCancel(true);
  Form->SetClientWidth(ClientWidth);
  Form->SetClientHeight(ButtonTop + ButtonHeight + Margin);
  Form->SetActiveControl(Edit);
  if (Form->ShowModal() != mrOk) return false;
  Value = Edit->Text();
  return true;
}

String InputBox(const String& ACaption, const String& APrompt, const String& Default) {
  String Value = Default;
  InputQuery(ACaption, APrompt, Value);
  return Value;
}

namespace {

const bool Registered = [] {
  RegisterClass<TMessageIcon>();
  return true;
}();

} // namespace

} // namespace kv
