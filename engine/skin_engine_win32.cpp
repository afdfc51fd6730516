// SkinH_EL.dll for Windows: skins every window of the process that loads it,
// those open at the attach and those opened later.
//
//  [X] SkinH_AttachRes(data, length, text, a, b, c), __stdcall, exported undecorated
//  [X] bad data (null, short, damaged) returns 0 and changes nothing; a later attach replaces
//  [X] windows open at the attach (every thread of the process) and windows created later
//      (a CBT hook on each of those threads)
//  [X] window and dialog backgrounds, unless the window's class brings a brush of its own
//  [X] labels: the window text colour, unless the program colours them (WM_CTLCOLORSTATIC)
//  [X] push buttons: normal, under the mouse, pressed, disabled, focus mark, corner radius
//  [X] edit boxes: background, text, border, focus border; the program's own colours stay
//  [X] combo box: closed box, its border and drop-down button; the list's background and text
//  [X] scroll bar controls: trough, slider, slider while dragged, arrow buttons
//  [X] caption bar and frame of top-level windows (active and inactive), caption buttons
//  [ ] the combo list's selected item (still the system highlight: needs owner drawing)
//  [ ] the skin's font (buttons, edits, combo boxes) is not applied yet
//  [ ] group box border, check boxes and radio buttons' marks
//  [ ] window scroll bars (WS_HSCROLL / WS_VSCROLL), menus, the caption's icon
//  [ ] threads that start after the attach get no hook until the next attach
//  [ ] Windows with desktop composition (Vista on) draws its own caption over ours unless
//      non-client rendering is turned off for the window (DwmSetWindowAttribute): not done
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tlhelp32.h>
#include <vector>

#include "engine/skin_format.h"

namespace {

using skin::Role;

HMODULE engineModule = nullptr;

// The skin in force, as Windows colours. A later attach replaces it; the old
// ones are kept, as a window procedure on another thread may be reading one.
struct Palette {
  COLORREF colour[skin::kRoleCount] = {};
  int radius = 0;
  COLORREF operator[](Role role) const { return colour[static_cast<std::size_t>(role)]; }
};
std::atomic<const Palette*> attached{nullptr};
std::mutex stateLock;  // palettes, brushes and hooks
std::vector<const Palette*> palettes;
std::map<COLORREF, HBRUSH> brushes;  // never deleted: a control may still paint with one
std::set<DWORD> hookedThreads;

HBRUSH Brush(COLORREF colour) {
  std::lock_guard<std::mutex> lock(stateLock);
  HBRUSH& brush = brushes[colour];
  if (brush == nullptr) brush = CreateSolidBrush(colour);
  return brush;
}

// What kind of window a subclassed one is.
enum class Kind { Container, Button, Edit, Combo, ScrollBar };

struct Subclass {
  WNDPROC original = nullptr;
  bool unicode = true;
  Kind kind = Kind::Container;
  bool hot = false;     // the mouse is over it
  bool active = false;  // a frame's caption is drawn active
};

constexpr wchar_t kProperty[] = L"Varnelo.SkinEngine";

LRESULT CallOriginal(const Subclass& s, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return s.unicode ? CallWindowProcW(s.original, window, message, wParam, lParam)
                   : CallWindowProcA(s.original, window, message, wParam, lParam);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool Is(const std::wstring& name, const wchar_t* other) { return lstrcmpiW(name.c_str(), other) == 0; }

// The windows the engine takes on: the standard controls it draws and every
// other window that may hold them. System windows (menus, tool tips, the
// input method's) and controls whose colours come from their parent are left.
bool KindOf(HWND window, Kind& kind) {
  const std::wstring name = ClassOf(window);
  if (Is(name, L"Button")) kind = Kind::Button;
  else if (Is(name, L"Edit")) kind = Kind::Edit;
  else if (Is(name, L"ComboBox")) kind = Kind::Combo;
  else if (Is(name, L"ScrollBar")) kind = Kind::ScrollBar;
  else if (Is(name, L"#32770")) kind = Kind::Container;
  else {
    static const wchar_t* const kLeftAlone[] = {
        L"Static", L"ListBox", L"ComboLBox", L"IME", L"MSCTFIME UI", L"tooltips_class32",
        L"ToolbarWindow32", L"ReBarWindow32", L"SysListView32", L"SysTreeView32",
        L"SysTabControl32", L"SysHeader32", L"msctls_statusbar32", L"msctls_progress32",
        L"msctls_trackbar32", L"msctls_updown32", L"RichEdit20W", L"RichEdit20A", L"RICHEDIT50W",
        L"Message"};
    if (name.empty() || name[0] == L'#') return false;
    for (const wchar_t* left : kLeftAlone) {
      if (Is(name, left)) return false;
    }
    kind = Kind::Container;
  }
  return true;
}

LRESULT CALLBACK SkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void Adopt(HWND window) {
  if (GetPropW(window, kProperty) != nullptr) return;
  Kind kind;
  if (!KindOf(window, kind)) return;
  auto* s = new Subclass;
  s->kind = kind;
  s->unicode = IsWindowUnicode(window) != FALSE;
  s->active = GetActiveWindow() == window;
  s->original = reinterpret_cast<WNDPROC>(s->unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                                     : GetWindowLongPtrA(window, GWLP_WNDPROC));
  if (s->original == nullptr || !SetPropW(window, kProperty, s)) {
    delete s;
    return;
  }
  const LONG_PTR proc = reinterpret_cast<LONG_PTR>(&SkinProc);
  if ((s->unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, proc)
                  : SetWindowLongPtrA(window, GWLP_WNDPROC, proc)) == 0) {
    RemovePropW(window, kProperty);
    delete s;
  }
}

// ---- colours the controls ask their parent for ----

bool IsSystemBrush(HBRUSH brush) {
  // A class brush may be a system colour's index plus one.
  if (reinterpret_cast<std::uintptr_t>(brush) <= COLOR_MENUBAR + 1) return true;
  for (int index = 0; index <= COLOR_MENUBAR; ++index) {
    if (brush == GetSysColorBrush(index)) return true;
  }
  return false;
}

bool IsSystemTextColour(COLORREF colour) {
  for (int index : {COLOR_WINDOWTEXT, COLOR_BTNTEXT, COLOR_GRAYTEXT}) {
    if (colour == GetSysColor(index)) return true;
  }
  return false;
}

// Lets the program's handler answer first; its own text colour and its own
// brush stay, whatever it left to the system takes the skin's. A text colour
// the handler did not touch keeps this value.
constexpr COLORREF kUntouched = RGB(1, 254, 3);

LRESULT ControlColour(const Subclass& s, const Palette& palette, HWND window, UINT message,
                      WPARAM wParam, LPARAM lParam) {
  const HDC dc = reinterpret_cast<HDC>(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  const std::wstring name = ClassOf(control);
  const bool inCombo = Is(name, L"ComboBox") || Is(ClassOf(GetParent(control)), L"ComboBox");
  const bool enabled = IsWindowEnabled(control) != FALSE;
  Role background = Role::WindowBackground, text = Role::WindowText;
  switch (message) {
    case WM_CTLCOLOREDIT:
      background = inCombo ? Role::ComboBackground : Role::EntryBackground;
      text = inCombo ? Role::ComboText : Role::EntryText;
      break;
    case WM_CTLCOLORLISTBOX:
      background = Role::ComboListBackground;
      text = Role::ComboListText;
      break;
    case WM_CTLCOLORSCROLLBAR:
      background = Role::ScrollTrough;
      break;
    case WM_CTLCOLORSTATIC:
      // Read-only and disabled edits and disabled combo boxes ask here too.
      if (inCombo) background = Role::ComboBackground;
      else if (Is(name, L"Edit")) background = Role::EntryBackground;
      if (!enabled) text = Role::ButtonDisabledText;
      break;
    default:  // WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORMSGBOX: around the control
      break;
  }
  SetTextColor(dc, kUntouched);
  const LRESULT answer = CallOriginal(s, window, message, wParam, lParam);
  const COLORREF given = GetTextColor(dc);
  if (given == kUntouched || IsSystemTextColour(given)) SetTextColor(dc, palette[text]);
  if (message != WM_CTLCOLORSCROLLBAR && answer != 0 &&
      !IsSystemBrush(reinterpret_cast<HBRUSH>(answer))) {
    return answer;  // the program's own background
  }
  SetBkColor(dc, palette[background]);
  return reinterpret_cast<LRESULT>(Brush(palette[background]));
}

// ---- drawing ----

struct Dc {
  HDC dc;
  HWND window;
  ~Dc() { ReleaseDC(window, dc); }
};

void FillBox(HDC dc, RECT box, COLORREF fill, COLORREF border, int radius) {
  const HPEN pen = CreatePen(PS_SOLID, 1, border);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, Brush(fill));
  if (radius > 0) {
    RoundRect(dc, box.left, box.top, box.right, box.bottom, radius * 2, radius * 2);
  } else {
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

enum class Arrow { Up, Down, Left, Right };

void DrawArrow(HDC dc, RECT box, Arrow arrow, COLORREF colour) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const int size = std::max<int>(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
  POINT points[3];
  switch (arrow) {
    case Arrow::Down: points[0] = {cx - size, cy - size / 2}; points[1] = {cx + size, cy - size / 2};
      points[2] = {cx, cy + size / 2 + 1}; break;
    case Arrow::Up: points[0] = {cx - size, cy + size / 2}; points[1] = {cx + size, cy + size / 2};
      points[2] = {cx, cy - size / 2 - 1}; break;
    case Arrow::Right: points[0] = {cx - size / 2, cy - size}; points[1] = {cx - size / 2, cy + size};
      points[2] = {cx + size / 2 + 1, cy}; break;
    case Arrow::Left: points[0] = {cx + size / 2, cy - size}; points[1] = {cx + size / 2, cy + size};
      points[2] = {cx - size / 2 - 1, cy}; break;
  }
  const HPEN pen = CreatePen(PS_SOLID, 1, colour);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, Brush(colour));
  Polygon(dc, points, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

bool IsPushButton(HWND window) {
  const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void PaintButton(HWND button, HDC dc, const Subclass& s, const Palette& palette) {
  RECT box;
  GetClientRect(button, &box);
  const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
  const bool enabled = IsWindowEnabled(button) != FALSE;
  const bool pressed = (state & BST_PUSHED) != 0;
  const bool focused = GetFocus() == button;
  const Role face = !enabled ? Role::ButtonDisabled
                    : pressed ? Role::ButtonPressed
                    : s.hot   ? Role::ButtonHover
                              : Role::ButtonNormal;
  // The corners outside a rounded button show the window behind it.
  FillRect(dc, &box, Brush(palette[Role::WindowBackground]));
  const COLORREF border = focused ? palette[Role::FocusMark] : palette[Role::ButtonPressed];
  FillBox(dc, box, palette[face], border, palette.radius);

  wchar_t text[256] = {};
  GetWindowTextW(button, text, 256);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, palette[enabled ? Role::ButtonText : Role::ButtonDisabledText]);
  RECT label = box;
  if (pressed) OffsetRect(&label, 1, 1);
  DrawTextW(dc, text, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
}

void PaintScrollBar(HWND bar, HDC dc, const Subclass& s, const Palette& palette) {
  RECT box;
  GetClientRect(bar, &box);
  const bool vertical = (GetWindowLongW(bar, GWL_STYLE) & SBS_VERT) != 0;
  FillRect(dc, &box, Brush(palette[Role::ScrollTrough]));
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(bar, OBJID_CLIENT, &info)) return;
  // In the bar's own coordinates, along its length.
  const int length = vertical ? box.bottom : box.right;
  const int button = std::min<int>(info.dxyLineButton, length / 2);
  const COLORREF glyph = palette[IsWindowEnabled(bar) ? Role::ButtonText : Role::ButtonDisabledText];
  RECT first = box, second = box, thumb = box;
  if (vertical) {
    first.bottom = button;
    second.top = box.bottom - button;
    thumb.top = info.xyThumbTop;
    thumb.bottom = info.xyThumbBottom;
  } else {
    first.right = button;
    second.left = box.right - button;
    thumb.left = info.xyThumbTop;
    thumb.right = info.xyThumbBottom;
  }
  for (const RECT& end : {first, second}) {
    FillBox(dc, end, palette[Role::ButtonNormal], palette[Role::ScrollTrough], 0);
  }
  DrawArrow(dc, first, vertical ? Arrow::Up : Arrow::Left, glyph);
  DrawArrow(dc, second, vertical ? Arrow::Down : Arrow::Right, glyph);
  const bool thumbShown = info.xyThumbBottom > info.xyThumbTop &&
                          (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) == 0;
  if (thumbShown) {
    const bool dragged = GetCapture() == bar;
    const Role slider = s.hot || dragged ? Role::ScrollSliderHover : Role::ScrollSlider;
    FillBox(dc, thumb, palette[slider], palette[Role::ScrollTrough], std::min(palette.radius, 3));
  }
}

// The window's whole rectangle and its client area, in the coordinates a
// window DC draws in (the whole rectangle's corner at 0, 0).
struct WindowAreas {
  RECT outer;
  RECT inner;
};
WindowAreas AreasOf(HWND window) {
  WindowAreas areas;
  GetWindowRect(window, &areas.outer);
  GetClientRect(window, &areas.inner);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&areas.inner), 2);
  OffsetRect(&areas.inner, -areas.outer.left, -areas.outer.top);
  OffsetRect(&areas.outer, -areas.outer.left, -areas.outer.top);
  return areas;
}

void PaintEditBorder(HWND edit, const Palette& palette) {
  const LONG style = GetWindowLongW(edit, GWL_STYLE);
  const LONG extended = GetWindowLongW(edit, GWL_EXSTYLE);
  if ((style & WS_BORDER) == 0 && (extended & WS_EX_CLIENTEDGE) == 0) return;
  const auto [outer, inner] = AreasOf(edit);
  const Dc window{GetWindowDC(edit), edit};
  ExcludeClipRect(window.dc, inner.left, inner.top, inner.right, inner.bottom);
  const Role border = GetFocus() == edit ? Role::FocusMark : Role::EntryBorder;
  const Role fill = IsWindowEnabled(edit) ? Role::EntryBackground : Role::WindowBackground;
  FillRect(window.dc, &outer, Brush(palette[fill]));
  FrameRect(window.dc, &outer, Brush(palette[border]));
}

void PaintComboFrame(HWND combo, const Palette& palette) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(combo, &info)) return;
  RECT box;
  GetClientRect(combo, &box);
  const Dc dc{GetDC(combo), combo};
  const bool focused = GetFocus() == combo || GetFocus() == info.hwndItem;
  FrameRect(dc.dc, &box, Brush(palette[focused ? Role::FocusMark : Role::EntryBorder]));
  if (info.stateButton & STATE_SYSTEM_INVISIBLE) return;
  RECT button = info.rcButton;
  FillBox(dc.dc, button, palette[Role::ComboBackground], palette[Role::ComboBackground], 0);
  DrawArrow(dc.dc, button, Arrow::Down,
            palette[IsWindowEnabled(combo) ? Role::ComboText : Role::ButtonDisabledText]);
}

bool IsFrame(HWND window) {
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  return (style & WS_CHILD) == 0 && (style & WS_CAPTION) == WS_CAPTION;
}

HFONT CaptionFont() {
  static HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT made = CreateFontIndirectW(&metrics.lfCaptionFont);
    return made != nullptr ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }();
  return font;
}

// The frame and the caption bar, drawn over what the system drew (a menu bar
// stays the system's). The caption buttons sit where the system's hit test
// puts them: the last caption-button widths of the bar.
void PaintFrame(HWND window, const Subclass& s, const Palette& palette) {
  const auto [outer, inner] = AreasOf(window);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const bool tool = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  const int edge = inner.left;  // the side frames are as thick as each other
  const int captionHeight = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  const RECT caption{edge, edge, outer.right - edge, std::min<LONG>(edge + captionHeight, inner.top)};
  const Role fill = s.active ? Role::ButtonPressed : Role::ButtonDisabled;
  const COLORREF text = palette[s.active ? Role::ButtonText : Role::ButtonDisabledText];

  const Dc dc{GetWindowDC(window), window};
  // The ring of the frame, then the caption bar.
  const HRGN ring = CreateRectRgnIndirect(&outer);
  const RECT within{edge, caption.bottom, outer.right - edge, inner.bottom};
  const HRGN hole = CreateRectRgnIndirect(&within);
  CombineRgn(ring, ring, hole, RGN_DIFF);
  FillRgn(dc.dc, ring, Brush(palette[fill]));
  DeleteObject(hole);
  DeleteObject(ring);
  FrameRect(dc.dc, &outer, Brush(palette[Role::GroupBoxBorder]));

  RECT title = caption;
  title.left += 6;
  int buttons = 0;
  if (style & WS_SYSMENU) {
    const int width = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
    const int shown = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !tool ? 3 : 1;
    const HPEN pen = CreatePen(PS_SOLID, 2, text);
    // As Windows shows them: a box the window lacks beside one it has is
    // drawn, but greyed (it does nothing).
    const HPEN greyed = CreatePen(PS_SOLID, 2, palette[Role::ButtonDisabledText]);
    const HGDIOBJ oldPen = SelectObject(dc.dc, pen);
    for (int slot = 0; slot < shown; ++slot) {
      const bool present = slot == 0 || (style & (slot == 1 ? WS_MAXIMIZEBOX : WS_MINIMIZEBOX));
      SelectObject(dc.dc, present ? pen : greyed);
      const int right = caption.right - slot * width;
      RECT glyph{right - width + 5, caption.top + 5, right - 5, caption.bottom - 5};
      if (slot == 0) {
        MoveToEx(dc.dc, glyph.left, glyph.top, nullptr);
        LineTo(dc.dc, glyph.right, glyph.bottom);
        MoveToEx(dc.dc, glyph.right, glyph.top, nullptr);
        LineTo(dc.dc, glyph.left, glyph.bottom);
      } else if (slot == 1) {
        const HGDIOBJ oldBrush = SelectObject(dc.dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc.dc, glyph.left, glyph.top, glyph.right, glyph.bottom);
        SelectObject(dc.dc, oldBrush);
      } else {
        MoveToEx(dc.dc, glyph.left, glyph.bottom - 1, nullptr);
        LineTo(dc.dc, glyph.right, glyph.bottom - 1);
      }
    }
    SelectObject(dc.dc, oldPen);
    DeleteObject(pen);
    DeleteObject(greyed);
    buttons = shown * width;
  }
  title.right -= buttons + 4;
  wchar_t name[256] = {};
  GetWindowTextW(window, name, 256);
  const HGDIOBJ oldFont = SelectObject(dc.dc, CaptionFont());
  SetBkMode(dc.dc, TRANSPARENT);
  SetTextColor(dc.dc, text);
  DrawTextW(dc.dc, name, -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  SelectObject(dc.dc, oldFont);
}

void TrackLeave(HWND window) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

// Messages after which a control has drawn itself again, outside WM_PAINT.
bool RedrawsItself(UINT message) {
  switch (message) {
    case BM_SETSTATE: case BM_SETSTYLE: case BM_SETCHECK: case BM_CLICK:
    case WM_ENABLE: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_SETTEXT: case WM_SETFONT:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: case WM_KEYDOWN: case WM_KEYUP: case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE: case WM_STYLECHANGED:
    case SBM_SETPOS: case SBM_SETRANGE: case SBM_SETRANGEREDRAW: case SBM_SETSCROLLINFO:
    case SBM_ENABLE_ARROWS:
      return true;
    default:
      return false;
  }
}

// Button and scroll bar: drawn whole by the engine.
LRESULT OwnDrawn(Subclass& s, const Palette& palette, HWND window, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  auto paint = [&](HDC dc) {
    if (s.kind == Kind::Button) PaintButton(window, dc, s, palette);
    else PaintScrollBar(window, dc, s, palette);
  };
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = wParam != 0 ? reinterpret_cast<HDC>(wParam) : BeginPaint(window, &ps);
      paint(dc);
      if (wParam == 0) EndPaint(window, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      if (!s.hot) {
        s.hot = true;
        TrackLeave(window);
      }
      break;
    case WM_MOUSELEAVE:
      s.hot = false;
      break;
    default:
      break;
  }
  const LRESULT answer = CallOriginal(s, window, message, wParam, lParam);
  if (RedrawsItself(message) && IsWindowVisible(window)) {
    const Dc dc{GetDC(window), window};
    paint(dc.dc);
  }
  return answer;
}

bool SkinsBackground(HWND window) {
  return IsSystemBrush(reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
}

LRESULT Skinned(Subclass& s, const Palette& palette, HWND window, UINT message, WPARAM wParam,
                LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORMSGBOX:
      return ControlColour(s, palette, window, message, wParam, lParam);
    default:
      break;
  }
  switch (s.kind) {
    case Kind::Button:
      if (!IsPushButton(window)) break;
      return OwnDrawn(s, palette, window, message, wParam, lParam);
    case Kind::ScrollBar:
      return OwnDrawn(s, palette, window, message, wParam, lParam);
    case Kind::Edit: {
      const LRESULT answer = CallOriginal(s, window, message, wParam, lParam);
      if (message == WM_NCPAINT) PaintEditBorder(window, palette);
      else if (message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ENABLE) {
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      return answer;
    }
    case Kind::Combo: {
      const LRESULT answer = CallOriginal(s, window, message, wParam, lParam);
      if (message == WM_PAINT || (RedrawsItself(message) && IsWindowVisible(window)) ||
          message == WM_COMMAND || message == CB_SETCURSEL) {
        PaintComboFrame(window, palette);
      }
      return answer;
    }
    case Kind::Container:
      if (message == WM_ERASEBKGND && SkinsBackground(window)) {
        RECT box;
        GetClientRect(window, &box);
        FillRect(reinterpret_cast<HDC>(wParam), &box, Brush(palette[Role::WindowBackground]));
        return 1;
      }
      if (!IsFrame(window)) break;
      switch (message) {
        case WM_NCACTIVATE: {
          s.active = wParam != FALSE;
          // -1: the system does not draw the caption; the engine does.
          const LRESULT answer = CallOriginal(s, window, message, wParam, -1);
          if (IsWindowVisible(window)) PaintFrame(window, s, palette);
          return answer;
        }
        case WM_NCPAINT: case WM_SETTEXT: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP:
        case WM_NCMOUSEMOVE: case WM_SYSCOMMAND: case WM_SETICON: case WM_STYLECHANGED: {
          const LRESULT answer = CallOriginal(s, window, message, wParam, lParam);
          if (IsWindowVisible(window)) PaintFrame(window, s, palette);
          return answer;
        }
        default:
          break;
      }
      break;
  }
  return CallOriginal(s, window, message, wParam, lParam);
}

LRESULT CALLBACK SkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = static_cast<Subclass*>(GetPropW(window, kProperty));
  if (s == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    const Subclass last = *s;
    RemovePropW(window, kProperty);
    delete s;
    return CallOriginal(last, window, message, wParam, lParam);
  }
  const Palette* palette = attached.load();
  if (palette == nullptr) return CallOriginal(*s, window, message, wParam, lParam);
  return Skinned(*s, *palette, window, message, wParam, lParam);
}

// ---- taking on the process's windows ----

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && attached.load() != nullptr) Adopt(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK AdoptChild(HWND window, LPARAM) {
  Adopt(window);
  return TRUE;
}

BOOL CALLBACK AdoptTopLevel(HWND window, LPARAM windows) {
  Adopt(window);
  EnumChildWindows(window, AdoptChild, 0);
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::vector<DWORD> ThreadsOfProcess() {
  std::vector<DWORD> threads;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    threads.push_back(GetCurrentThreadId());
    return threads;
  }
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  const DWORD process = GetCurrentProcessId();
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == process) threads.push_back(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return threads;
}

bool Attach(const unsigned char* data, std::int32_t length) {
  if (data == nullptr || length <= 0) return false;
  const auto skin = skin::ParseSkin(data, static_cast<std::size_t>(length));
  if (!skin) return false;

  auto* palette = new Palette;
  for (std::size_t role = 0; role < skin::kRoleCount; ++role) {
    const skin::Rgb& c = skin->colours[role];
    palette->colour[role] = RGB(c.red, c.green, c.blue);
  }
  palette->radius = skin->cornerRadius.value_or(0);

  // Our procedures stay in the windows for their life: the engine stays
  // loaded whatever the program does with its handle.
  HMODULE pinned = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCWSTR>(&SkinProc), &pinned);

  std::vector<DWORD> threads = ThreadsOfProcess();
  {
    std::lock_guard<std::mutex> lock(stateLock);
    palettes.push_back(palette);
    attached.store(palette);
    for (DWORD thread : threads) {
      if (hookedThreads.count(thread) != 0) continue;
      if (SetWindowsHookExW(WH_CBT, CreationHook, engineModule, thread) != nullptr) {
        hookedThreads.insert(thread);
      }
    }
  }
  std::vector<HWND> windows;
  for (DWORD thread : threads) {
    EnumThreadWindows(thread, AdoptTopLevel, reinterpret_cast<LPARAM>(&windows));
  }
  for (HWND window : windows) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  return true;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    engineModule = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

// Called on the program's window thread. `text` and the three integers are
// reserved: the program passes "" and zeros. The program calls it with the
// callee-pops convention, so the 32-bit build must be __stdcall.
extern "C" std::int32_t __stdcall SkinH_AttachRes(const unsigned char* data, std::int32_t length,
                                                   const char* text, std::int32_t a, std::int32_t b,
                                                   std::int32_t c) {
  (void)text, (void)a, (void)b, (void)c;
  try {
    return Attach(data, length) ? 1 : 0;
  } catch (...) {
    return 0;  // nothing may leave a C function: out of memory means no skin
  }
}
