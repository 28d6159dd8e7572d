#pragma once
// The clipboard object: text on the window system's clipboard, through the backend. Open and
// Close bracket several operations as one (they nest); every operation also works on its own.

#include "Classes.h"
#include "Win32Types.h"

namespace kv {

// Clipboard formats.
enum : UINT {
  CF_TEXT = 1,
  CF_UNICODETEXT = 13,
};

class TClipboard : public TPersistent {
  KV_CLASS(TClipboard, TPersistent)
public:
  void Open();
  // Raises EInvalidOperation when the clipboard is not open.
  void Close();
  bool IsOpen() const { return FOpenCount > 0; }

  // Empties the clipboard.
  void Clear();
  // Whether the clipboard holds data of a format; text is the only one this platform carries.
  bool HasFormat(UINT Format) const;

  String AsText() const;
  void SetAsText(const String& Value);
  // The classic buffer forms: SetTextBuf takes a null-terminated text (nullptr: empty);
  // GetTextBuf copies at most BufSize - 1 bytes and a terminating zero, returning the bytes
  // copied.
  void SetTextBuf(const char* Buffer);
  int GetTextBuf(char* Buffer, int BufSize) const;

private:
  int FOpenCount = 0;
};

// The program's one clipboard object.
TClipboard* Clipboard();

} // namespace kv
