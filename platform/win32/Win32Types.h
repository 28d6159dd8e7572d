#pragma once
// The plain Win32 value types shared by the drawing and window code. Win32.h includes this.

#include <cstdint>

namespace kv {

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct POINT {
  LONG x = 0;
  LONG y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

using TPoint = POINT;
using TRect = RECT;

// The part two rectangles share, or the empty rectangle (all zero) when they share none.
inline TRect Intersection(const TRect& A, const TRect& B) {
  const TRect R{A.left > B.left ? A.left : B.left, A.top > B.top ? A.top : B.top,
                A.right < B.right ? A.right : B.right, A.bottom < B.bottom ? A.bottom : B.bottom};
  return R.left < R.right && R.top < R.bottom ? R : TRect{};
}

inline TRect Rect(LONG Left, LONG Top, LONG Right, LONG Bottom) {
  return TRect{Left, Top, Right, Bottom};
}
inline TPoint Point(LONG X, LONG Y) {
  return TPoint{X, Y};
}

struct DeviceContext;
struct Window;

using HDC = kv::DeviceContext*;
using HWND = kv::Window*;

} // namespace kv
