#pragma once
// The Win32 subset the library calls, on our own device contexts. Coordinates are logical:
// the context's origin is added, and nothing outside its clip rectangle is touched.

#include "Win32Types.h"
#include "raster/DeviceContext.h"
#include "text/DrawText.h"

namespace kv {

enum : BOOL { FALSE = 0, TRUE = 1 };

using HRGN = void*;
// A brush is the brush state a context holds; FillRect takes one by address.
using HBRUSH = const kv::DeviceContext::BrushState*;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Raster operations of BitBlt and PatBlt.
enum : DWORD {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};

// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Options of ExtTextOutA.
enum : UINT { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004 };

// Flags of GetDCEx.
enum : DWORD {
  DCX_WINDOW = 0x00000001,
  DCX_CACHE = 0x00000002,
  DCX_PARENTCLIP = 0x00000020,
  DCX_CLIPSIBLINGS = 0x00000010,
  DCX_CLIPCHILDREN = 0x00000008,
  DCX_LOCKWINDOWUPDATE = 0x00000400,
};

// Number * Numerator / Denominator through a 64-bit product, rounded half away from zero;
// -1 when Denominator is 0.
int MulDiv(int Number, int Numerator, int Denominator);

// Rectangles. Each returns FALSE for a missing argument.
BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom);
BOOL SetRectEmpty(RECT* R);
BOOL IsRectEmpty(const RECT* R);
BOOL PtInRect(const RECT* R, POINT P);
BOOL OffsetRect(RECT* R, int DX, int DY);
BOOL InflateRect(RECT* R, int DX, int DY);
// Dest becomes the common part of A and B, or empty (FALSE) when they do not overlap.
BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B);

// Contexts of windows. These need the window system, so the controls layer defines them.
HDC GetDC(HWND Window);
HDC GetDCEx(HWND Window, HRGN Clip, DWORD Flags);
int ReleaseDC(HWND Window, HDC DC);
// The cursor's screen position, and a message delivered at once to a window's control (the
// controls layer defines these too).
BOOL GetCursorPos(POINT* Point);
LRESULT SendMessageA(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

// Sounds of MessageBeep.
enum : UINT {
  MB_OK = 0x00000000,
  MB_ICONHAND = 0x00000010,
  MB_ICONQUESTION = 0x00000020,
  MB_ICONEXCLAMATION = 0x00000030,
  MB_ICONASTERISK = 0x00000040,
  MB_SIMPLEBEEP = 0xFFFFFFFF,
};
// Sounds the window system's beep, whatever the sound asked for, and counts it.
BOOL MessageBeep(UINT Type);
// How many times MessageBeep has sounded in this process.
unsigned MessageBeepCount();

// Block transfers. Source may be the destination context, overlapping or not. A brush that is
// clear leaves the pattern operations without effect; a halftone one acts on its pattern.
BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, DWORD Rop);
BOOL PatBlt(HDC DC, int X, int Y, int Width, int Height, DWORD Rop);
// Fills with Brush (the context's own when null) by PatBlt's rule: left and top edges in,
// right and bottom out, and an inverted rectangle covers the mirrored span one pixel in.
int FillRect(HDC DC, const RECT* R, HBRUSH Brush);

// Lines and shapes with the context's pen and brush.
BOOL MoveToEx(HDC DC, int X, int Y, POINT* Previous);
BOOL LineTo(HDC DC, int X, int Y);
BOOL Polyline(HDC DC, const POINT* Points, int Count);
BOOL Polygon(HDC DC, const POINT* Points, int Count);
BOOL Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);
BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom);
BOOL DrawFocusRect(HDC DC, const RECT* R);

// Pixels: GetPixel gives CLR_INVALID outside the clip rectangle.
COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color);
COLORREF GetPixel(HDC DC, int X, int Y);

// Text state; each returns the previous value (0 without a context).
COLORREF SetTextColor(HDC DC, COLORREF Color);
COLORREF SetBkColor(HDC DC, COLORREF Color);
int SetBkMode(HDC DC, int Mode);

// One line of text with the top-left of its cell at (X, Y). ETO_OPAQUE fills R with the
// background colour first; ETO_CLIPPED keeps the text inside R. TextOutA fills the text's cell
// when the background mode is opaque.
BOOL ExtTextOutA(HDC DC, int X, int Y, UINT Options, const RECT* R, const char* Text, int Count,
                 const int* Dx);
BOOL TextOutA(HDC DC, int X, int Y, const char* Text, int Count);

// ---- Version information (version.dll) ------------------------------------------------------
// The version block of a program file: a Windows program's version resource, or the version
// section of an ELF file. GetFileVersionInfoSizeA gives the size of buffer the block needs (0
// when the file has none) and sets *Handle to 0; GetFileVersionInfoA fills such a buffer and
// fails for a block that does not hold together or a buffer that is too small. VerQueryValueA
// finds a value in a filled buffer: "\" the fixed information, "\VarFileInfo\Translation" the
// language and code page pairs, "\StringFileInfo\040904B0\CompanyName" a text, which it hands
// out as UTF-8 inside the buffer with a length that counts the terminating zero.
DWORD GetFileVersionInfoSizeA(const char* FileName, DWORD* Handle);
BOOL GetFileVersionInfoA(const char* FileName, DWORD Handle, DWORD Length, void* Data);
BOOL VerQueryValueA(const void* Block, const char* SubBlock, void** Buffer, UINT* Length);

// ---- The shell (shell32) -------------------------------------------------------------------
using HINSTANCE = std::intptr_t;

// Show commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };
// Errors ShellExecuteA returns (success is any value above 32).
enum : HINSTANCE {
  SE_ERR_FNF = 2,
  SE_ERR_PNF = 3,
  SE_ERR_ACCESSDENIED = 5,
  SE_ERR_OOM = 8,
  SE_ERR_NOASSOC = 31,
};

// Opens File with the verb "open" (or no verb): a program (by path or name, or an installed
// desktop entry file) is started with Parameters as its one argument; an address goes to the
// command registered for its scheme (HKEY_CLASSES_ROOT\<scheme>\shell\open\command), split
// as the classic platform splits it, with the address as one argument in place of "%1". Text
// that names neither starts nothing. The program runs on its own as a process with an argument
// vector, never through a shell; nothing waits for it and it leaves no zombie behind. A File or
// Parameters that begins with "-" is refused, since a program would read it as an option.
// Window and Show are accepted for the classic signature; Directory, when given, is where the
// program starts. Returns a value above 32 when the process was started, otherwise one of the
// errors above.
HINSTANCE ShellExecuteA(HWND Window, const char* Operation, const char* File,
                        const char* Parameters, const char* Directory, int Show);

} // namespace kv
