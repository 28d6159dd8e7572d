/* Asks the classic platform how its common controls look and measure: a window with a menu
 * bar, two progress bars (blocks and smooth), a track bar, a tab control and a status bar with
 * three parts and a size grip. It prints their rectangles and writes the window, frame and
 * menu bar included, to commonctrls.bmp.
 *
 *   x86_64-w64-mingw32-gcc -O1 -o commonctrls.exe commonctrls.c -mwindows -lcomctl32 -lgdi32
 *   wine64 commonctrls.exe > commonctrls.txt      (on an X display, e.g. under Xvfb)
 */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>

/* Prints the name and the four edges, separated by spaces. With an empty name after the "tab-0 "
   prefix, the line reads "tab-0  L T R B" with two spaces. */
static void Print(const char* What, RECT R) {
  printf("%s %ld %ld %ld %ld\n", What, R.left, R.top, R.right, R.bottom);
}

/* Captures the whole window, frame and menu bar included, because the window DC's origin is the
   window's top-left corner. It writes the capture as an uncompressed 24-bit BMP. */
static void SaveWindow(HWND Wnd, const char* Path) {
  RECT R;
  GetWindowRect(Wnd, &R);
  const int W = R.right - R.left, H = R.bottom - R.top;
  HDC Screen = GetWindowDC(Wnd);
  HDC Mem = CreateCompatibleDC(Screen);
  BITMAPINFO Info = {0};
  Info.bmiHeader.biSize = sizeof Info.bmiHeader;
  Info.bmiHeader.biWidth = W;
  /* A positive height makes the section bottom-up, the row order a BMP file stores, so the bits
     are written out unchanged. */
  Info.bmiHeader.biHeight = H;
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 24;
  void* Bits = NULL;
  HBITMAP Dib = CreateDIBSection(Screen, &Info, DIB_RGB_COLORS, &Bits, NULL, 0);
  HGDIOBJ Old = SelectObject(Mem, Dib);
  BitBlt(Mem, 0, 0, W, H, Screen, 0, 0, SRCCOPY);
  /* Lets the blit finish before the bits are read through the pointer. */
  GdiFlush();
  /* Rows are padded to four bytes. A width of 3 gives 9 bytes, rounded up to 12; a width of 416
     gives 1248, already aligned. */
  const int Stride = (W * 3 + 3) & ~3;
  BITMAPFILEHEADER File = {0};
  File.bfType = 0x4D42;
  /* No colour table follows the header at 24 bits, so the pixels start right after both headers. */
  File.bfOffBits = sizeof File + sizeof Info.bmiHeader;
  File.bfSize = File.bfOffBits + Stride * H;
  FILE* F = fopen(Path, "wb");
  fwrite(&File, sizeof File, 1, F);
  fwrite(&Info.bmiHeader, sizeof Info.bmiHeader, 1, F);
  fwrite(Bits, Stride, H, F);
  fclose(F);
  SelectObject(Mem, Old);
  DeleteObject(Dib);
  DeleteDC(Mem);
  ReleaseDC(Wnd, Screen);
}

int WINAPI WinMain(HINSTANCE Inst, HINSTANCE Prev, LPSTR Cmd, int Show) {
  INITCOMMONCONTROLSEX Icc = {sizeof Icc, ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&Icc);
  HMENU Bar = CreateMenu();
  AppendMenuA(Bar, MF_STRING, 1, "&Datei");
  AppendMenuA(Bar, MF_STRING, 2, "&Bearbeiten");
  RECT Want = {0, 0, 400, 300};
  /* Grows the 400 x 300 client area to the outer size, with frame, caption and one menu row
     included. */
  AdjustWindowRect(&Want, WS_OVERLAPPEDWINDOW, TRUE);
  /* The predefined STATIC class needs no RegisterClass call here. */
  HWND Main = CreateWindowA("STATIC", "Common controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                            Want.right - Want.left, Want.bottom - Want.top, NULL, Bar, Inst, NULL);
  HWND Blocks = CreateWindowA(PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 18, Main,
                              NULL, Inst, NULL);
  /* This is half of a progress bar's default range of 0 to 100. */
  SendMessageA(Blocks, PBM_SETPOS, 50, 0);
  HWND Smooth = CreateWindowA(PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 40, 200,
                              18, Main, NULL, Inst, NULL);
  SendMessageA(Smooth, PBM_SETPOS, 50, 0);
  HWND Track = CreateWindowA(TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 10, 70,
                             200, 30, Main, NULL, Inst, NULL);
  SendMessageA(Track, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
  SendMessageA(Track, TBM_SETPOS, TRUE, 3);
  HWND Tabs = CreateWindowA(WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 220, 10, 170, 100, Main,
                            NULL, Inst, NULL);
  SendMessageA(Tabs, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
  const char* TabNames[] = {"Eins", "Zwei", "Drei"};
  for (int I = 0; I < 3; ++I) {
    TCITEMA Item = {TCIF_TEXT};
    Item.pszText = (char*)TabNames[I];
    SendMessageA(Tabs, TCM_INSERTITEMA, I, (LPARAM)&Item);
  }
  /* A status bar places and sizes itself along its parent's bottom edge, so zero bounds are
     enough. */
  HWND Status = CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0,
                              0, 0, Main, NULL, Inst, NULL);
  SendMessageA(Status, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
  /* These are the right edges of the parts; -1 stretches the last part to the bar's right end. */
  int Parts[] = {100, 200, -1};
  SendMessageA(Status, SB_SETPARTS, 3, (LPARAM)Parts);
  SendMessageA(Status, SB_SETTEXTA, 0, (LPARAM) "Zeile 1");
  SendMessageA(Status, SB_SETTEXTA, 1, (LPARAM) "Spalte 1");
  SendMessageA(Status, SB_SETTEXTA, 2, (LPARAM) "Bereit");
  UpdateWindow(Main);
  MSG Msg;
  /* Handles what is queued, such as paint messages, and stops at the first empty queue or after 50
     messages, so the program never waits. */
  for (int I = 0; I < 50 && PeekMessageA(&Msg, NULL, 0, 0, PM_REMOVE); ++I)
    DispatchMessageA(&Msg);
  RECT R;
  GetWindowRect(Main, &R);
  Print("window", R);
  GetClientRect(Main, &R);
  Print("client", R);
  printf("menu-height %d\n", GetSystemMetrics(SM_CYMENU));
  /* The thumb and channel rectangles come in the track bar's client coordinates. */
  SendMessageA(Track, TBM_GETTHUMBRECT, 0, (LPARAM)&R);
  Print("track-thumb", R);
  SendMessageA(Track, TBM_GETCHANNELRECT, 0, (LPARAM)&R);
  Print("track-channel", R);
  for (int I = 0; I < 3; ++I) {
    SendMessageA(Tabs, TCM_GETITEMRECT, I, (LPARAM)&R);
    printf("tab-%d ", I);
    Print("", R);
    SendMessageA(Status, SB_GETRECT, I, (LPARAM)&R);
    printf("status-part-%d ", I);
    Print("", R);
  }
  GetWindowRect(Status, &R);
  /* Turns the screen rectangle, passed as two points, into the main window's client coordinates. */
  MapWindowPoints(NULL, Main, (POINT*)&R, 2);
  Print("status", R);
  SaveWindow(Main, "commonctrls.bmp");
  fflush(stdout);
  DestroyWindow(Main);
  return 0;
}
