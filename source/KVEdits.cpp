// KVEdits: the plain and the numeric edit box.

#include "KVEdits.h"

#include "Clipbrd.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Win32.h"

namespace kv {

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool AdmitsMinus(TNumbers Numbers) {
  return Numbers == nRational || Numbers == nNegFraction || Numbers == nInteger ||
         Numbers == nNegInteger;
}

bool AdmitsSeparator(TNumbers Numbers) {
  return Numbers == nRational || Numbers == nPosFraction || Numbers == nNegFraction;
}

// The kinds whose numbers must start with "-".
bool IsNegative(TNumbers Numbers) {
  return Numbers == nNegFraction || Numbers == nNegInteger;
}

} // namespace

// The rules are checked character by character, in this order, and the first that fails decides;
// a digit passes first, so a program that makes a digit its separator still gets digits.
bool IsValidNumber(const String& S, TNumbers Numbers, char Separator) {
  bool SeparatorSeen = false;
  for (std::size_t I = 0; I < S.size(); ++I) {
    const char C = S[I];
    if (IsDigit(C)) {
      if (I == 0 && IsNegative(Numbers)) return false;
    } else if (C == '-') {
      if (!AdmitsMinus(Numbers) || I != 0) return false;
    } else if (C == Separator) {
      if (!AdmitsSeparator(Numbers) || SeparatorSeen || I == 0 || (I == 1 && S[0] == '-'))
        return false;
      SeparatorSeen = true;
    } else {
      return false;
    }
  }
  return true;
}

// ---- Construction -------------------------------------------------------------------------------

TKVNumEdit::TKVNumEdit(TComponent* AOwner) : TKVEdit(AOwner) {
  // Numbers line up on the right unless the form says otherwise.
  SetAlignment(taRightJustify);
}

// ---- Properties ---------------------------------------------------------------------------------

void TKVNumEdit::SetText(const String& Value) {
  if (Value == Text()) return;
  if (IsValidNumber(Value))
    TKVEdit::SetText(Value);
  else if (ComponentState().Contains(csDesigning))
    MessageBeep(0);
}

void TKVNumEdit::SetBeep(bool Value) {
  FBeep = Value;
}

bool TKVNumEdit::IsValidNumber(const String& S) const {
  return kv::IsValidNumber(S, FNumbers, DecimalSeparator);
}

// Every user edit of the platform edit asks here, so a path the handlers below do not take
// themselves (a digit typed in front of the minus, Ctrl+Delete, the menu's Delete, undo) cannot
// leave a text that is no number either.
bool TKVNumEdit::AcceptsText(const String& S) const {
  return IsValidNumber(S);
}

// ---- Selection ----------------------------------------------------------------------------------

void TKVNumEdit::GetSelection(int& Start, int& End) {
  DWORD SelStartPos = 0;
  DWORD SelEndPos = 0;
  Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&SelStartPos), reinterpret_cast<LPARAM>(&SelEndPos));
  Start = static_cast<int>(SelStartPos);
  End = static_cast<int>(SelEndPos);
}

void TKVNumEdit::SetSelection(int Start, int End) {
  Perform(EM_SETSEL, static_cast<WPARAM>(Start), End);
}

void TKVNumEdit::Refuse() {
  if (FBeep) MessageBeep(0);
}

// ---- Keys ---------------------------------------------------------------------------------------

// Delete and Backspace are done here so that only what leaves a number is removed; they never
// beep, and the caret moves either way. Shift+Delete (cut) and Ctrl+Delete stay with the edit,
// which sends the one to WMCut and asks AcceptsText about the other.
void TKVNumEdit::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  // A read-only box keeps its text: the keys go to the edit, which changes nothing.
  if (ReadOnly()) return;
  const int Start = SelStart();
  const int Length = SelLength();
  if (Key == VK_DELETE && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) {
    DeleteRange(Start, Start + (Length > 0 ? Length : 1), Start);
    Key = 0;
  } else if (Key == VK_BACK) {
    if (Length > 0)
      DeleteRange(Start, Start + Length, Start);
    else
      DeleteRange(Start - 1, Start, Start - 1);
    Key = 0;
  }
}

void TKVNumEdit::DeleteRange(int From, int To, int Caret) {
  const int Size = static_cast<int>(Text().size());
  if (From >= 0 && To <= Size && From < To) ReplaceText(From, To, String());
  SetSelection(Caret, Caret);
}

void TKVNumEdit::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (Key != 0 && !AcceptsKey(Key)) Key = 0;
}

// The quick rules about where a sign and a separator may go. Any character they let through
// still has to leave a number once it replaces the selection (AcceptsText), which also keeps
// out a digit typed in front of the minus.
bool TKVNumEdit::AcceptsKey(char Key) const {
  const char Separator = DecimalSeparator;
  const bool Digit = IsDigit(Key);
  const bool Minus = !Digit && Key == '-' && AdmitsMinus(FNumbers);
  const bool Sep = !Digit && !Minus && Key == Separator && AdmitsSeparator(FNumbers);
  // Control characters (Enter, Escape, Backspace, Ctrl+V, ...) end here: the edit did their
  // work at key-down.
  if (!Digit && !Minus && !Sep) return false;

  const String S = Text();
  const auto Start = static_cast<std::size_t>(SelStart());
  const auto End = Start + static_cast<std::size_t>(SelLength());
  if (Minus || Sep) {
    // A second sign or separator may only replace the first one.
    const std::size_t Existing = S.find(Key);
    if (Existing != String::npos && (Existing < Start || Existing >= End)) return false;
  }
  if (Sep) {
    if (Start == 0) return false;
    const std::size_t FirstMinus = S.find('-');
    if (FirstMinus != String::npos && FirstMinus + 1 == Start) return false;
  }
  if (Minus) {
    if (End < S.size() && S[End] == Separator) return false;
    if (Start != 0) return false;
  }
  if (IsNegative(FNumbers) && !Minus && Start == 0) return false;
  return true;
}

// ---- Messages -----------------------------------------------------------------------------------

void TKVNumEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PASTE:
    WMPaste(Message);
    break;
  case WM_CUT:
    WMCut(Message);
    break;
  case CM_EXIT:
    CMExit(Message);
    break;
  default:
    inherited::WndProc(Message);
    break;
  }
}

// The clipboard's text is taken or refused as part of the whole result, never filtered: a
// refused paste leaves text and selection as they were. An accepted paste selects what it put
// in. The clipboard may hold anything (several lines, NUL bytes, any encoding, megabytes): all
// of it is judged, so nothing but digits, the sign and the separator gets in.
void TKVNumEdit::WMPaste(TMessage& Message) {
  if (ReadOnly()) {
    inherited::WndProc(Message);
    return;
  }
  const String Pasted = Clipboard()->AsText();
  int Start = 0;
  int End = 0;
  GetSelection(Start, End);
  if (ReplaceText(Start, End, Pasted)) {
    SetSelection(Start, CaretPos());
  } else {
    Refuse();
    SetSelection(Start, End);
  }
}

// The selection is copied in any case; it leaves the box only when the rest is a number.
void TKVNumEdit::WMCut(TMessage&) {
  int Start = 0;
  int End = 0;
  GetSelection(Start, End);
  CopyToClipboard();
  if (ReadOnly() || End - Start < 1) return;
  if (ReplaceText(Start, End, String())) {
    SetSelection(Start, Start);
  } else {
    Refuse();
    SetSelection(Start, End);
  }
}

// A text the user changed into no number keeps the focus, so it is not left behind unnoticed.
// A box that cannot take the focus back (being hidden or disabled) lets it go.
void TKVNumEdit::CMExit(TMessage& Message) {
  if (Modified() && !IsValidNumber(Text())) {
    if (!ComponentState().Contains(csDesigning) && CanFocus()) SetFocus();
    Refuse();
  }
  inherited::WndProc(Message);
}

// ---- Published properties -----------------------------------------------------------------------

namespace {

bool RegisterOnce() {
  RegisterEnum<TNumbers>("TNumbers", {"nRational", "nPosFraction", "nNegFraction", "nInteger",
                                      "nPosInteger", "nNegInteger"});
  RegisterClass<TKVEdit>();
  // Text keeps the edit's place in the published order, so a description sets it before
  // Numbers: a stored text is judged as a rational number.
  using N = TKVNumEdit;
  RegisterClass<N>()
      .Str("Text", &N::Text, &N::SetText)
      .Enum("Alignment", &N::Alignment, &N::SetAlignment, taRightJustify)
      .Boolean("Beep", &N::Beep, &N::SetBeep, true)
      .Enum("Numbers", &N::Numbers, &N::SetNumbers, nRational);
  return true;
}

} // namespace

void RegisterKVEdits() {
  RegisterStdEdit();
  static const bool Done = RegisterOnce();
  (void)Done;
}

namespace {
const bool RegisteredAtStartUp = (RegisterKVEdits(), true);
} // namespace

} // namespace kv
