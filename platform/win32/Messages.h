#pragma once
// Window and component messages: the TMessage record that Perform hands to WndProc, the Win32
// message numbers the library uses, the framework's own CM_* notifications, and the window
// style bits a control's CreateParams fills in.

#include "System.h"
#include "Win32Types.h"

namespace kv {

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// The key messages (WM_KEYDOWN, CM_DIALOGKEY, CM_DIALOGCHAR...) carry the key in WParam and the
// key data in LParam; these read them the way the classic message records name them.
inline Word CharCode(const TMessage& Message) {
  return static_cast<Word>(Message.WParam);
}
inline LPARAM KeyData(const TMessage& Message) {
  return Message.LParam;
}

// Mouse messages carry the client position in LParam, x in the low and y in the high 16 bits,
// each signed.
inline LPARAM MakeMousePos(int X, int Y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(Y)) << 16) |
                             static_cast<std::uint16_t>(X));
}
inline int MouseX(LPARAM Pos) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(Pos) & 0xFFFF);
}
inline int MouseY(LPARAM Pos) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(Pos) >> 16) & 0xFFFF);
}

// WM_MOUSEWHEEL carries the turn in the high 16 bits of WParam, WHEEL_DELTA per notch and positive
// away from the user, the key flags (MK_*) in the low ones, and the screen position in LParam.
inline constexpr int WHEEL_DELTA = 120;
inline WPARAM MakeWheelParam(int Delta, WPARAM Keys) {
  return static_cast<WPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(Delta)) << 16) |
                             (Keys & 0xFFFF));
}
inline int WheelDelta(const TMessage& Message) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(Message.WParam) >> 16) & 0xFFFF);
}

enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_GETTEXT = 0x000D,
  WM_GETTEXTLENGTH = 0x000E,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,
  WM_SHOWWINDOW = 0x0018,
  WM_SETCURSOR = 0x0020,
  WM_GETDLGCODE = 0x0087,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  // An input method's composition changed: LParam points to its text (String), empty when
  // the composition ended.
  WM_IME_COMPOSITION = 0x010F,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_CONTEXTMENU = 0x007B,
  WM_CUT = 0x0300,
  WM_COPY = 0x0301,
  WM_PASTE = 0x0302,
  WM_CLEAR = 0x0303,
  WM_UNDO = 0x0304,
  WM_USER = 0x0400,
};

// Edit control messages.
enum : UINT {
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,
};

// Mouse message WParam flags. MK_ALT is this platform's own: the classic platform asks the
// keyboard for the Alt key instead, which a queued event cannot do afterwards.
enum : WPARAM {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
  MK_ALT = 0x1000,
};

// Key data (LParam of key messages). Bit 29 is the classic context code: Alt was held. Shift
// and Ctrl, which the classic platform reads from the keyboard state, travel in bits 25 and 26
// so that the key data alone says which modifiers were held.
enum : LPARAM {
  KF_SHIFTDATA = 0x02000000,
  KF_CTRLDATA = 0x04000000,
  KF_ALTDATA = 0x20000000,
};

// WM_GETDLGCODE answers: which keys a control handles itself instead of the dialog.
enum : LRESULT {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_WANTCHARS = 0x0080,
};

// The framework's component messages.
enum : UINT {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_FOCUSCHANGED = CM_BASE + 7,
  CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9,
  CM_CURSORCHANGED = CM_BASE + 13,
  CM_FONTCHANGED = CM_BASE + 14,
  CM_COLORCHANGED = CM_BASE + 15,
  CM_ENABLEDCHANGED = CM_BASE + 16,
  CM_VISIBLECHANGED = CM_BASE + 17,
  CM_TEXTCHANGED = CM_BASE + 18,
  CM_MOUSEENTER = CM_BASE + 19,
  CM_MOUSELEAVE = CM_BASE + 20,
  CM_DIALOGKEY = CM_BASE + 21,
  CM_DIALOGCHAR = CM_BASE + 22,
  CM_ENTER = CM_BASE + 23,
  CM_EXIT = CM_BASE + 24,
  CM_WANTSPECIALKEY = CM_BASE + 25,
  CM_SHOWHINTCHANGED = CM_BASE + 26,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 27,
  CM_TABSTOPCHANGED = CM_BASE + 30,
  CM_CHILDKEY = CM_BASE + 31,
  CM_CONTROLLISTCHANGE = CM_BASE + 34,
};

// Window styles, as CreateParams fills them in.
enum : DWORD {
  WS_OVERLAPPED = 0x00000000,
  WS_TABSTOP = 0x00010000,
  WS_MAXIMIZEBOX = 0x00010000,
  WS_GROUP = 0x00020000,
  WS_MINIMIZEBOX = 0x00020000,
  WS_THICKFRAME = 0x00040000,
  WS_SYSMENU = 0x00080000,
  WS_DLGFRAME = 0x00400000,
  WS_BORDER = 0x00800000,
  WS_CAPTION = 0x00C00000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_DISABLED = 0x08000000,
  WS_VISIBLE = 0x10000000,
  WS_CHILD = 0x40000000,
  WS_POPUP = 0x80000000,
};

enum : DWORD {
  WS_EX_DLGMODALFRAME = 0x00000001,
  WS_EX_TOPMOST = 0x00000008,
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_WINDOWEDGE = 0x00000100,
  WS_EX_CLIENTEDGE = 0x00000200,
};

// Edit styles: the alignment bits are the low two.
enum : DWORD {
  ES_LEFT = 0x0000,
  ES_CENTER = 0x0001,
  ES_RIGHT = 0x0002,
  ES_MULTILINE = 0x0004,
  ES_AUTOHSCROLL = 0x0080,
  ES_READONLY = 0x0800,
};

} // namespace kv
