// The clipboard object on the backend's clipboard.

#include "Clipbrd.h"

#include "Forms.h"
#include "backend/Backend.h"

#include <algorithm>
#include <cstring>

namespace kv {

// The function-local static is built on the first call, and every caller gets that same object, so
// the open count is shared.
TClipboard* Clipboard() {
  static TClipboard Instance;
  return &Instance;
}

void TClipboard::Open() {
  ++FOpenCount;
}

void TClipboard::Close() {
  // Checking before the decrement keeps the count from going below zero, so each Close must match
  // an earlier Open.
  if (FOpenCount == 0) throw EInvalidOperation("The clipboard is not open");
  --FOpenCount;
}

void TClipboard::Clear() {
  // An empty text stands for a cleared clipboard, so HasFormat then reports false.
  Application->Backend().SetClipboardText(String());
}

bool TClipboard::HasFormat(UINT Format) const {
  if (Format != CF_TEXT && Format != CF_UNICODETEXT) return false;
  return !Application->Backend().ClipboardText().empty();
}

String TClipboard::AsText() const {
  return Application->Backend().ClipboardText();
}

void TClipboard::SetAsText(const String& Value) {
  Application->Backend().SetClipboardText(Value);
}

void TClipboard::SetTextBuf(const char* Buffer) {
  SetAsText(Buffer != nullptr ? String(Buffer) : String());
}

int TClipboard::GetTextBuf(char* Buffer, int BufSize) const {
  if (Buffer == nullptr || BufSize <= 0) return 0;
  const String Text = AsText();
  // One byte is kept for the terminating zero. For example, with BufSize 4 and the text "hello",
  // Count is 3, so "hel" is copied and 3 is returned.
  const auto Count = std::min(Text.size(), static_cast<std::size_t>(BufSize - 1));
  std::memcpy(Buffer, Text.data(), Count);
  Buffer[Count] = '\0';
  return static_cast<int>(Count);
}

} // namespace kv
