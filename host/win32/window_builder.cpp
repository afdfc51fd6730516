#include "host/win32/window_builder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <cwchar>
#include <ranges>
#include <string_view>
#include <utility>

#include "core/text.h"
#include "host/jpeg/decode_jpeg.h"
#include "host/win32/wide_text.h"

namespace {

constexpr const wchar_t* kFrameClass = L"VarneloWindow";
constexpr const wchar_t* kGroupBoxClass = L"VarneloGroupBox";
constexpr const wchar_t* kPictureClass = L"VarneloPictureBox";
constexpr const wchar_t* kPaneClass = L"VarneloBrowserPane";
constexpr int kFirstControlId = 100;

COLORREF ToColour(const Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

BuiltWindow* BuiltWindowAbove(HWND window) { return BuiltWindowOf(GetAncestor(window, GA_ROOT)); }

const ControlDefinition* DefinitionOf(BuiltWindow* built, HWND control) {
  if (built == nullptr) return nullptr;
  const auto found = built->definitions.find(control);
  return found == built->definitions.end() ? nullptr : found->second;
}

// Labels draw on whatever lies below them (painted first: WS_EX_TRANSPARENT); edit boxes and lists take the
// definition's colours. Anything else keeps the system's.
LRESULT Colour(BuiltWindow* built, HWND control, HDC dc, LRESULT otherwise) {
  const ControlDefinition* definition = DefinitionOf(built, control);
  if (definition == nullptr) return otherwise;
  if (definition->textColour) SetTextColor(dc, ToColour(*definition->textColour));
  if (definition->kind == ControlKind::TransparentLabel) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  if (const auto brush = built->backgrounds.find(control); brush != built->backgrounds.end()) {
    SetBkColor(dc, ToColour(*definition->backgroundColour));
    return reinterpret_cast<LRESULT>(brush->second);
  }
  return otherwise;
}

// Arrows, the track beside the thumb and the thumb itself: every new position
// is reported, also each one the thumb passes while dragged.
void Scrolled(const ControlDefinition& definition, HWND bar, WORD request) {
  SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
  if (!GetScrollInfo(bar, SB_CTL, &info)) return;
  int target = info.nPos;
  switch (request) {
    case SB_LINEUP: target -= definition.scroll.lineStep; break;
    case SB_LINEDOWN: target += definition.scroll.lineStep; break;
    case SB_PAGEUP: target -= definition.scroll.pageStep; break;
    case SB_PAGEDOWN: target += definition.scroll.pageStep; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = info.nTrackPos; break;
    case SB_TOP: target = info.nMin; break;
    case SB_BOTTOM: target = info.nMax; break;
    default: return;
  }
  target = std::clamp(target, info.nMin, info.nMax);
  if (target == info.nPos) return;
  SetScrollPos(bar, SB_CTL, target, TRUE);
  if (definition.onPositionChanged) definition.onPositionChanged();
}

// What the frame and every container of ours answer alike.
bool Common(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  BuiltWindow* built = BuiltWindowAbove(window);
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        const ControlDefinition* definition = DefinitionOf(built, reinterpret_cast<HWND>(lParam));
        if (definition != nullptr && definition->onClicked) definition->onClicked();
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      const LRESULT system = DefWindowProcW(window, message, wParam, lParam);
      result = Colour(built, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), system);
      return true;
    }
    case WM_VSCROLL:
      if (const ControlDefinition* definition = DefinitionOf(built, reinterpret_cast<HWND>(lParam))) {
        Scrolled(*definition, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool DragsAnywhere(HWND window) {
  const BuiltWindow* built = BuiltWindowAbove(window);
  return built != nullptr && built->definition->dragAnywhere;
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Common(window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_NCHITTEST: {
      // The background moves the window as its caption does.
      result = DefWindowProcW(window, message, wParam, lParam);
      return result == HTCLIENT && DragsAnywhere(window) ? HTCAPTION : result;
    }
    case WM_NCDESTROY: {
      BuiltWindow* built = BuiltWindowOf(window);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      if (built != nullptr && built->destroyed) built->destroyed();
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A group box carries its controls: they are its children and move with it.
// Its frame is drawn etched, its top edge through the middle of a caption's line.
LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Common(window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_NCHITTEST:
      return DragsAnywhere(window) ? HTTRANSPARENT : HTCLIENT;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT frame;
      GetClientRect(window, &frame);
      TEXTMETRICW metrics;
      GetTextMetricsW(dc, &metrics);
      frame.top += metrics.tmHeight / 2;
      DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The picture at its natural size from the box's corner, cut at its edges,
// or stretched to fill it; a box whose picture could not be decoded shows
// what lies below it.
void PaintPicture(HWND window, HDC dc) {
  const BuiltWindow* built = BuiltWindowAbove(window);
  if (built == nullptr) return;
  const auto found = built->pictures.find(window);
  if (found == built->pictures.end()) return;
  const PictureState& picture = found->second;
  const int width = picture.info.bmiHeader.biWidth;
  const int height = picture.info.bmiHeader.biHeight;
  RECT box;
  GetClientRect(window, &box);
  if (picture.mode == PictureMode::Stretched) {
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, 0, 0, box.right, box.bottom, 0, 0, width, height, picture.pixels.data(),
                  &picture.info, DIB_RGB_COLORS, SRCCOPY);
  } else {
    SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, picture.pixels.data(), &picture.info,
                      DIB_RGB_COLORS);
  }
}

// Pictures move a window that drags anywhere, as its background does.
LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      return DragsAnywhere(window) ? HTTRANSPARENT : HTCLIENT;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintPicture(window, dc);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

std::optional<PictureState> DecodedPicture(const ControlDefinition& definition) {
  if (definition.picture == nullptr) return std::nullopt;
  const std::optional<RgbPicture> decoded =
      DecodeJpeg(definition.picture->Data(), static_cast<std::size_t>(definition.picture->Length()));
  if (!decoded) return std::nullopt;
  PictureState picture;
  picture.mode = definition.pictureMode;
  BITMAPINFOHEADER& header = picture.info.bmiHeader;
  header.biSize = sizeof header;
  header.biWidth = decoded->width;
  header.biHeight = decoded->height;  // positive: the rows bottom first
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const std::size_t stride = (static_cast<std::size_t>(decoded->width) * 3 + 3) & ~std::size_t{3};
  picture.pixels.assign(stride * static_cast<std::size_t>(decoded->height), 0);
  for (int row = 0; row < decoded->height; ++row) {
    const std::uint8_t* from = decoded->pixels.data() + static_cast<std::size_t>(row) * decoded->width * 3;
    unsigned char* to = picture.pixels.data() + static_cast<std::size_t>(decoded->height - 1 - row) * stride;
    for (int column = 0; column < decoded->width; ++column) {
      to[column * 3] = from[column * 3 + 2];  // blue, green, red
      to[column * 3 + 1] = from[column * 3 + 1];
      to[column * 3 + 2] = from[column * 3];
    }
  }
  return picture;
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (PaneControl::HandleMessage(window, message, wParam, lParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

// The interface font of the program's own platform, a Chinese Windows:
// SimSun at 9 points. Asked for by its Chinese character set as well, so
// that a Windows of another language picks a font that has the characters.
HFONT FontOf(BuiltWindow& built, const Font& font) {
  LOGFONTW logical{};
  // A negative height asks for the character height, the definitions' meaning.
  logical.lfHeight = -(font.characterHeight > 0 ? font.characterHeight : 12);
  logical.lfWeight = font.weight;
  logical.lfCharSet = GB2312_CHARSET;
  logical.lfQuality = DEFAULT_QUALITY;
  std::wcsncpy(logical.lfFaceName, L"SimSun", LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&logical);
  if (made == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  built.owned.push_back(made);
  return made;
}

struct Kind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD extendedStyle;
};

Kind KindOf(const ControlDefinition& definition) {
  switch (definition.kind) {
    case ControlKind::PushButton:
      return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::TransparentLabel:
      // SS_NOTIFY: a label takes its own clicks, so it never drags a window.
      return {L"STATIC",
              static_cast<DWORD>((definition.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE) |
                                 SS_NOTIFY | SS_NOPREFIX),
              WS_EX_TRANSPARENT};
    case ControlKind::EditBox:
      return {L"EDIT",
              static_cast<DWORD>(ES_AUTOHSCROLL | WS_TABSTOP | (definition.readOnly ? ES_READONLY : 0) |
                                 (definition.lineBorder ? WS_BORDER : 0)),
              definition.lineBorder ? 0u : static_cast<DWORD>(WS_EX_CLIENTEDGE)};
    case ControlKind::DropDownList:
      return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::BrowserPane:
      return {kPaneClass, 0, 0};
    case ControlKind::VerticalScrollBar:
      return {L"SCROLLBAR", SBS_VERT, 0};
    case ControlKind::GroupBox:
      return {kGroupBoxClass, 0, WS_EX_CONTROLPARENT};
    case ControlKind::PictureBox:
      return {kPictureClass, 0, 0};
  }
  return {L"STATIC", 0, 0};
}

HWND BuildControl(BuiltWindow& built, HWND parent, const ControlDefinition& definition, int id) {
  const Kind kind = KindOf(definition);
  // A combo box's height is its box and its opened list together.
  const int height = definition.kind == ControlKind::DropDownList
                         ? std::max(definition.height, definition.dropDownHeight)
                         : definition.height;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style | (definition.visible ? WS_VISIBLE : 0);
  HWND control = CreateWindowExW(kind.extendedStyle, kind.windowClass,
                                 WideFromGbk(definition.text).c_str(), style, definition.left,
                                 definition.top, definition.width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(built, definition.font)), FALSE);
  if (definition.backgroundColour) {
    HBRUSH brush = CreateSolidBrush(ToColour(*definition.backgroundColour));
    built.owned.push_back(brush);
    built.backgrounds.emplace(control, brush);
  }
  switch (definition.kind) {
    case ControlKind::DropDownList: {
      for (std::string_view item : definition.items) {
        SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromGbk(item).c_str()));
      }
      // The closed box at the definition's height: its field, which the
      // font would size, is the height less the box's edges (3 pixels above
      // and below, as Windows draws a drop-down list).
      constexpr int kEdges = 6;
      if (definition.height > kEdges) {
        SendMessageW(control, CB_SETITEMHEIGHT, WPARAM(-1), definition.height - kEdges);
      }
      break;
    }
    case ControlKind::VerticalScrollBar: {
      SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_RANGE | SIF_POS,
                      .nMin = definition.scroll.minimum, .nMax = definition.scroll.maximum,
                      .nPos = definition.scroll.position};
      SetScrollInfo(control, SB_CTL, &info, FALSE);
      break;
    }
    case ControlKind::BrowserPane:
      // A page's window: the definition's handler runs from the message
      // loop, with RequestedWindow its address.
      built.panes.emplace(control, std::make_unique<PaneControl>(control, definition.onWindowRequested));
      break;
    case ControlKind::PictureBox:
      if (auto picture = DecodedPicture(definition)) built.pictures.emplace(control, std::move(*picture));
      break;
    default:
      break;
  }
  return control;
}

// Every control in its parent: the frame or a group box. Win32 puts each new
// child below its earlier siblings, so building in the definition's order
// (topmost first) stacks them as listed; a control waits for its group box.
bool BuildControls(BuiltWindow& built, const WindowDefinition& window) {
  std::vector<const ControlDefinition*> waiting;
  for (const ControlDefinition& definition : window.controls) waiting.push_back(&definition);
  while (!waiting.empty()) {
    std::vector<const ControlDefinition*> later;
    for (const ControlDefinition* definition : waiting) {
      HWND parent = built.frame;
      if (!definition->parent.empty()) {
        const auto found = built.controls.find(definition->parent);
        if (found == built.controls.end()) {
          later.push_back(definition);
          continue;
        }
        parent = found->second;
      }
      const int id = kFirstControlId + static_cast<int>(definition - window.controls.data());
      HWND control = BuildControl(built, parent, *definition, id);
      if (control == nullptr) return false;
      built.controls.emplace(std::string(definition->name), control);
      built.definitions.emplace(control, definition);
    }
    if (later.size() == waiting.size()) return false;  // a parent missing
    waiting = std::move(later);
  }
  return true;
}

}  // namespace

BuiltWindow::~BuiltWindow() {
  for (HGDIOBJ object : owned) DeleteObject(object);
}

void RegisterWindowClasses() {
  const auto registerClass = [](const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW),
                            .lpfnWndProc = procedure,
                            .hInstance = GetModuleHandleW(nullptr),
                            .hIcon = LoadIconW(nullptr, IDI_APPLICATION),
                            .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                            .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                            .lpszClassName = name};
    RegisterClassExW(&windowClass);
  };
  registerClass(kFrameClass, FrameProc);
  registerClass(kGroupBoxClass, GroupBoxProc);
  registerClass(kPictureClass, PictureProc);
  registerClass(kPaneClass, PaneProc);
}

std::unique_ptr<BuiltWindow> BuildWindow(const WindowDefinition& definition) {
  auto built = std::make_unique<BuiltWindow>();
  built->definition = &definition;
  // No maximise box; a resizable window gets a sizing frame all the same.
  // Not WS_CLIPCHILDREN: the background is painted under the labels, which
  // draw only their text on it.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  if (definition.resizable) style |= WS_THICKFRAME;
  // Outer size as given: the frame and caption are inside it.
  built->frame = CreateWindowExW(WS_EX_CONTROLPARENT, kFrameClass,
                                 WideFromGbk(definition.caption).c_str(), style, CW_USEDEFAULT,
                                 CW_USEDEFAULT, definition.width, definition.height, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  if (built->frame == nullptr) return nullptr;
  SetWindowLongPtrW(built->frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(built.get()));
  if (!BuildControls(*built, definition)) {
    SetWindowLongPtrW(built->frame, GWLP_USERDATA, 0);
    DestroyWindow(built->frame);
    return nullptr;
  }
  return built;
}

BuiltWindow* BuiltWindowOf(HWND frame) {
  if (frame == nullptr) return nullptr;
  wchar_t name[32];
  if (GetClassNameW(frame, name, 32) == 0 || std::wstring_view(name) != kFrameClass) return nullptr;
  return reinterpret_cast<BuiltWindow*>(GetWindowLongPtrW(frame, GWLP_USERDATA));
}
