// varnelo-window-probe: what the Windows program shows, as Windows itself
// sees it (under Wine only top-level windows are X windows): each window of
// the program's class and each of its controls, one a line.
//   window OUTER_LEFT OUTER_TOP OUTER_WIDTH OUTER_HEIGHT CLIENT_LEFT CLIENT_TOP ENABLED
//   control ID LEFT TOP WIDTH HEIGHT VISIBLE TEXT   (in the window's client
//   area; the text in UTF-8, what Windows holds as the control's text)
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintControl(HWND control, LPARAM frameParameter) {
  const HWND frame = reinterpret_cast<HWND>(frameParameter);
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, frame, reinterpret_cast<POINT*>(&place), 2);
  // Asked of the control itself: GetWindowText reads only the caption the
  // system keeps for a window of another process, which an edit box's text is not.
  wchar_t text[1024] = {};
  SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  char utf8[4096] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("control %d %ld %ld %ld %ld %d %s\n", GetDlgCtrlID(control), place.left, place.top,
              place.right - place.left, place.bottom - place.top,
              IsWindowVisible(control) ? 1 : 0, utf8);
  return TRUE;
}

BOOL CALLBACK PrintWindow(HWND frame, LPARAM) {
  wchar_t name[64];
  if (GetClassNameW(frame, name, 64) == 0 || lstrcmpW(name, L"VarneloWindow") != 0) return TRUE;
  if (!IsWindowVisible(frame)) return TRUE;
  RECT outer;
  GetWindowRect(frame, &outer);
  POINT client{0, 0};
  ClientToScreen(frame, &client);
  std::printf("window %ld %ld %ld %ld %ld %ld %d\n", outer.left, outer.top, outer.right - outer.left,
              outer.bottom - outer.top, client.x, client.y, IsWindowEnabled(frame) ? 1 : 0);
  EnumChildWindows(frame, PrintControl, reinterpret_cast<LPARAM>(frame));
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(PrintWindow, 0);
  return 0;
}
