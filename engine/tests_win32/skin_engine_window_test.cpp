// Loads the built SkinH_EL.dll by its path into a process with real windows
// and reads back what they show: run under Wine on a virtual screen by
// window_test.sh.
//
// skin_engine_window_test DLL CASE SKIN_A SKIN_B COLOURS_A COLOURS_B SYNC_DIR
// CASE: attach | damaged | later | replace. COLOURS_x: the skin's colours,
// "#rrggbb" comma-separated in the order of kRoles, from varnelo-skin-colours.
// When done it writes SYNC_DIR/ready and waits for SYNC_DIR/shot, so that the
// script can photograph the screen as checked.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The order of the colours on the command line.
enum Colour { Window, WindowText, Button, ButtonHover, ButtonPressed, ButtonDisabled, Entry, Combo,
              // kColourCount, which is 10, is the number of colours each COLOURS argument must
              // carry.
              ScrollTrough, ScrollSlider, kColourCount };

using Attach = std::int32_t(__stdcall*)(const unsigned char*, std::int32_t, const char*, std::int32_t,
                                       std::int32_t, std::int32_t);

// Counts failed checks across every case. main turns the count into the exit code.
int failures = 0;

// Prints one line per check. A failure is recorded without stopping, so one run reports every
// check.
void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

std::vector<COLORREF> ParseColours(const char* list) {
  std::vector<COLORREF> colours;
  for (const char* p = list; *p != 0;) {
    unsigned r, g, b;
    // Stops at the first entry that is not "#" and six hex digits. main then sees a count other
    // than kColourCount and exits with 2.
    if (std::sscanf(p, "#%2x%2x%2x", &r, &g, &b) != 3) break;
    colours.push_back(RGB(r, g, b));
    // Each entry takes seven characters, "#" and six hex digits, followed by an optional comma.
    p += 7;
    if (*p == ',') ++p;
  }
  return colours;
}

// If the file cannot be opened, this returns an empty vector, which main's size check refuses.
std::vector<unsigned char> ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// ---- the windows under test ----

constexpr int kPlainLabel = 10, kOwnLabel = 11, kOwnEntry = 12;
// Distinct colours the program sets itself. The checks use them to see that the skin does not
// overwrite a program's own choice.
constexpr COLORREF kProgramText = RGB(200, 0, 0);
constexpr COLORREF kProgramEntry = RGB(0, 160, 0);
HBRUSH programEntryBrush;

// Colours one label and one edit as the program's window code does: what the
// system answers, then its own text colour or its own brush.
LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      // The default answer is taken first, so that the text colour set after it for the own label
      // wins over whatever the default call set on the DC.
      const LRESULT system = DefWindowProcW(window, message, wParam, lParam);
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id == kOwnLabel) SetTextColor(reinterpret_cast<HDC>(wParam), kProgramText);
      if (id == kOwnEntry) {
        SetBkColor(reinterpret_cast<HDC>(wParam), kProgramEntry);
        // The own entry answers with the program's brush and background colour, not the system's.
        return reinterpret_cast<LRESULT>(programEntryBrush);
      }
      return system;
    }
    // Returning 0 keeps the test windows open until the process ends.
    case WM_CLOSE:
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

struct TestWindow {
  // Child window handles, kept so the probes can read each control's pixels.
  HWND frame, button, entry, ownEntry, combo, bar, plainLabel, ownLabel;
};

HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w,
           int h, int id, DWORD extended = 0) {
  return CreateWindowExW(extended, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                         nullptr);
}

TestWindow Open(const wchar_t* title, int x, int y) {
  TestWindow t{};
  t.frame = CreateWindowExW(0, L"VarneloSkinTest", title, WS_OVERLAPPEDWINDOW, x, y, 420, 300, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  t.button = Child(t.frame, L"Button", L"Play", BS_PUSHBUTTON | WS_TABSTOP, 20, 20, 120, 32, 1);
  t.entry = Child(t.frame, L"Edit", L"", ES_AUTOHSCROLL, 20, 70, 160, 24, 2, WS_EX_CLIENTEDGE);
  t.ownEntry = Child(t.frame, L"Edit", L"", ES_AUTOHSCROLL, 200, 70, 100, 24, kOwnEntry, WS_EX_CLIENTEDGE);
  t.combo = Child(t.frame, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL, 20, 110, 160, 200, 3);
  SendMessageW(t.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"One"));
  SendMessageW(t.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Two"));
  t.bar = Child(t.frame, L"ScrollBar", L"", SBS_VERT, 340, 20, 20, 200, 4);
  // Range 0 to 100, page 20, position 0, so a thumb and a stretch of trough both show.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 0, 0};
  SetScrollInfo(t.bar, SB_CTL, &info, TRUE);
  // Big bold letters: enough whole pixels of the text's own colour.
  const HFONT big = CreateFontW(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                NONANTIALIASED_QUALITY, 0, L"Tahoma");
  // Both labels use the big font; only the own label's colour is set by the window procedure,
  // through kOwnLabel.
  t.plainLabel = Child(t.frame, L"Static", L"Plain", 0, 20, 150, 140, 36, kPlainLabel);
  t.ownLabel = Child(t.frame, L"Static", L"Own", 0, 200, 150, 120, 36, kOwnLabel);
  for (HWND control : {t.button, t.entry, t.ownEntry, t.combo}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  for (HWND label : {t.plainLabel, t.ownLabel}) {
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(big), FALSE);
  }
  ShowWindow(t.frame, SW_SHOW);
  return t;
}

// Dispatches every queued message without waiting, so paints and state changes are finished before
// a pixel is read.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// RDW_UPDATENOW with RDW_ALLCHILDREN repaints the frame, its non-client area and every child
// synchronously, before any probe is read.
void Repaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
}

COLORREF ClientPixel(HWND window, int x, int y) {
  const HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

RECT Client(HWND window) {
  RECT box;
  GetClientRect(window, &box);
  return box;
}

// The points each check reads, with the colour the skin gives them.
struct Probe {
  const char* name;
  COLORREF value;
};

// Each Probe's position in this list must match Expected's list entry by entry, because
// CheckSkinned and Unchanged pair them by index.
std::vector<Probe> Probes(const TestWindow& t) {
  const RECT button = Client(t.button), entry = Client(t.entry), combo = Client(t.combo),
             bar = Client(t.bar);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(t.bar, OBJID_CLIENT, &info);
  RECT outer, inner;
  GetWindowRect(t.frame, &outer);
  GetClientRect(t.frame, &inner);
  MapWindowPoints(t.frame, nullptr, reinterpret_cast<POINT*>(&inner), 2);
  const HDC windowDc = GetWindowDC(t.frame);
  // The middle of the caption bar, right of the title, left of its buttons.
  const COLORREF caption = GetPixel(windowDc, (outer.right - outer.left) / 2,
                                    (inner.top - outer.top) / 2 + (inner.left - outer.left) / 2);
  ReleaseDC(t.frame, windowDc);
  return {
      {"window background", ClientPixel(t.frame, 390, 250)},
      {"button", ClientPixel(t.button, 8, button.bottom / 2)},
      {"entry", ClientPixel(t.entry, entry.right - 4, entry.bottom / 2)},
      {"combo box", ClientPixel(t.combo, 6, combo.bottom / 2)},
      {"scroll trough", ClientPixel(t.bar, bar.right / 2, bar.bottom - info.dxyLineButton - 4)},
      {"scroll slider", ClientPixel(t.bar, bar.right / 2, (info.xyThumbTop + info.xyThumbBottom) / 2)},
      {"caption", caption},
      {"own entry", ClientPixel(t.ownEntry, Client(t.ownEntry).right - 4, 6)},
  };
}

// What the skin's colours make of the probes: the program's own entry stays.
std::vector<COLORREF> Expected(const std::vector<COLORREF>& skin, HWND frame) {
  // The caption expectation depends on focus: an active frame is checked against ButtonPressed, an
  // inactive one against ButtonDisabled.
  const bool active = GetActiveWindow() == frame;
  return {skin[Window], skin[Button], skin[Entry], skin[Combo], skin[ScrollTrough], skin[ScrollSlider],
          active ? skin[ButtonPressed] : skin[ButtonDisabled], kProgramEntry};
}

// Repaints first, so the pixels read reflect the current skin rather than what was last drawn.
void CheckSkinned(const TestWindow& t, const std::vector<COLORREF>& skin, const std::string& when) {
  Repaint(t.frame);
  const auto probes = Probes(t);
  const auto expected = Expected(skin, t.frame);
  for (std::size_t i = 0; i < probes.size(); ++i) {
    Check(probes[i].value == expected[i], when + ": " + probes[i].name + " " + Hex(probes[i].value) +
                                              ", skin gives " + Hex(expected[i]));
  }
}

// Reports every probe that changed, not only the first, as "name before->after".
bool Unchanged(const std::vector<Probe>& before, const std::vector<Probe>& after, std::string& report) {
  bool same = true;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].value != after[i].value) {
      same = false;
      report += std::string(" ") + before[i].name + " " + Hex(before[i].value) + "->" + Hex(after[i].value);
    }
  }
  return same;
}

// Counts the label's pixels of a colour.
int PixelsOf(HWND label, COLORREF colour) {
  const RECT box = Client(label);
  const HDC dc = GetDC(label);
  int count = 0;
  for (int y = 0; y < box.bottom; ++y) {
    for (int x = 0; x < box.right; ++x) count += GetPixel(dc, x, y) == colour;
  }
  ReleaseDC(label, dc);
  return count;
}

// Skins cut short or altered anywhere the reader looks: each must be refused.
struct Damage {
  const char* name;
  std::vector<unsigned char> bytes;
  bool nullData = false;
  std::int32_t length = -2;  // -2: the bytes' own length
};

// Every case starts from a copy of the whole skin and alters one thing. Offsets assume the header
// is 12 bytes and colour fields are 9 bytes each (6 of field header, 3 of body), in role order, as
// WriteSkin writes them.
std::vector<Damage> Damaged(const std::vector<unsigned char>& good) {
  std::vector<Damage> cases;
  auto altered = [&](const char* name, auto change) {
    Damage d{name, good};
    change(d.bytes);
    cases.push_back(d);
  };
  cases.push_back({"null data", good, true});
  cases.push_back({"length 0", good, false, 0});
  cases.push_back({"negative length", good, false, -1});
  cases.push_back({"one byte short", good, false, static_cast<std::int32_t>(good.size()) - 1});
  // Eleven bytes is one short of the 12-byte header.
  cases.push_back({"header only, cut", good, false, 11});
  altered("magic altered", [](auto& b) { b[1] ^= 0x20; });
  // Bytes 6 and 7 hold the version, after the magic.
  altered("version 0", [](auto& b) { b[6] = 0; b[7] = 0; });
  // Byte 8 is the low byte of the fields' length, so the header now claims one byte more than
  // follows.
  altered("fields' length one more", [](auto& b) { ++b[8]; });
  // Byte 21 starts the second field (12 + 9). Writing 0x01 there makes it repeat the first
  // colour's tag, and the second role goes missing.
  altered("a colour given twice, another missing", [](auto& b) { b[12 + 9] = 0x01; });
  // Bytes 14 to 17 hold the first field's body length, which becomes 4 instead of 3.
  altered("a colour body of 4 bytes", [](auto& b) { b[14] = 4; });
  return cases;
}

std::int32_t AttachDamage(Attach attach, const Damage& d) {
  // The sentinel -2 keeps the real size. The cases "length 0" and "negative length" pass their own
  // values, even though the bytes are whole.
  const std::int32_t length = d.length == -2 ? static_cast<std::int32_t>(d.bytes.size()) : d.length;
  return attach(d.nullData ? nullptr : d.bytes.data(), length, "", 0, 0, 0);
}

// For each damaged skin, the engine must return 0 and no probed pixel may change, whether a skin
// was attached before or not.
void CheckDamageRefused(Attach attach, const TestWindow& t, const std::vector<unsigned char>& good,
                        const std::string& when) {
  for (const Damage& d : Damaged(good)) {
    Repaint(t.frame);
    const auto before = Probes(t);
    const std::int32_t result = AttachDamage(attach, d);
    Repaint(t.frame);
    std::string report;
    const bool same = Unchanged(before, Probes(t), report);
    Check(result == 0 && same, when + ", " + d.name + ": returns " + std::to_string(result) +
                                   (same ? ", windows unchanged" : ", changed:" + report));
  }
}

void WaitForShot(const std::string& sync) {
  std::ofstream(sync + "\\ready") << "ready\n";
  // The unsigned subtraction gives the right elapsed time even across a wrap of GetTickCount.
  // After 60 seconds without "shot", the test goes on and reports it.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
    if (GetFileAttributesA((sync + "\\shot").c_str()) != INVALID_FILE_ATTRIBUTES) return;
    // With no handles, this waits up to 100 ms or until input arrives, and Pump keeps the windows
    // painting while the script takes its photograph.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    Pump();
  }
  std::printf("no screenshot was taken\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s DLL CASE SKIN_A SKIN_B COLOURS_A COLOURS_B SYNC_DIR\n", argv[0]);
    return 2;
  }
  const std::string kase = argv[2];
  const auto skinA = ReadFile(argv[3]), skinB = ReadFile(argv[4]);
  const auto coloursA = ParseColours(argv[5]), coloursB = ParseColours(argv[6]);
  // Skin files under 30 bytes, or colour lists without exactly kColourCount entries, end the run
  // with 2, apart from the test failures.
  if (skinA.size() < 30 || skinB.size() < 30 || coloursA.size() != kColourCount ||
      coloursB.size() != kColourCount) {
    std::fprintf(stderr, "unreadable skins or colours\n");
    return 2;
  }
  programEntryBrush = CreateSolidBrush(kProgramEntry);
  WNDCLASSW cls{};
  cls.lpfnWndProc = TestWindowProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The frame's background is the system's COLOR_BTNFACE, which the "attach" and "damaged" cases
  // compare against before any skin.
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);  // as the program's windows
  cls.lpszClassName = L"VarneloSkinTest";
  RegisterClassW(&cls);

  std::wstring dll(MAX_PATH, L'\0');
  // The returned count includes the terminating null, which the - 1 drops from the string's
  // length.
  dll.resize(MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, dll.data(), MAX_PATH) - 1);
  const HMODULE engine = LoadLibraryW(dll.c_str());
  // A missing DLL or entry point is a test failure, exit 1, not a usage error.
  const auto attach = engine != nullptr ? reinterpret_cast<Attach>(reinterpret_cast<void*>(
                                              GetProcAddress(engine, "SkinH_AttachRes")))
                                        : nullptr;
  Check(attach != nullptr, "the engine loads and has SkinH_AttachRes");
  if (attach == nullptr) return 1;

  const TestWindow t = Open(L"Skin test", 40, 40);
  Repaint(t.frame);
  auto attachGood = [&](const std::vector<unsigned char>& skin) {
    return attach(skin.data(), static_cast<std::int32_t>(skin.size()), "", 0, 0, 0);
  };

  if (kase == "attach") {
    // Confirms the skin is what changes the window, not the class's own background.
    Check(ClientPixel(t.frame, 390, 250) == GetSysColor(COLOR_BTNFACE),
          "before the attach the window has the system's background");
    Check(attachGood(skinA) != 0, "a whole skin attaches");
    CheckSkinned(t, coloursA, "attached");
    // Labels: the program's colour stays, the other takes the window text.
    Check(PixelsOf(t.ownLabel, kProgramText) > 20, "the label the program colours keeps its colour");
    // The plain label must show the skin's WindowText and none of the program's red, so the red on
    // the own label comes only from the window procedure.
    Check(PixelsOf(t.plainLabel, coloursA[WindowText]) > 20 && PixelsOf(t.plainLabel, kProgramText) == 0,
          "the label the program leaves alone takes the skin's window text");
    // The button's states, each redrawn as the button redraws itself.
    struct State {
      const char* name;
      void (*set)(HWND);
      void (*reset)(HWND);
      Colour colour;
    };
    const State states[] = {
        {"pressed", [](HWND b) { SendMessageW(b, BM_SETSTATE, TRUE, 0); },
         [](HWND b) { SendMessageW(b, BM_SETSTATE, FALSE, 0); }, ButtonPressed},
        {"disabled", [](HWND b) { EnableWindow(b, FALSE); }, [](HWND b) { EnableWindow(b, TRUE); },
         ButtonDisabled},
        {"under the mouse", [](HWND b) { SendMessageW(b, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); },
         [](HWND b) { SendMessageW(b, WM_MOUSELEAVE, 0, 0); }, ButtonHover},
    };
    const RECT box = Client(t.button);
    // Each state is read twice: as the button draws it when the state changes, and again after a
    // full repaint. Both must be the skin's colour, and resetting must bring back the normal
    // button colour.
    for (const State& state : states) {
      state.set(t.button);
      Pump();
      const COLORREF drawn = ClientPixel(t.button, 8, box.bottom / 2);
      Repaint(t.frame);
      const COLORREF repainted = ClientPixel(t.button, 8, box.bottom / 2);
      Check(drawn == coloursA[state.colour] && repainted == coloursA[state.colour],
            std::string("button ") + state.name + ": " + Hex(drawn) + " then " + Hex(repainted) +
                ", skin gives " + Hex(coloursA[state.colour]));
      state.reset(t.button);
      Pump();
      Check(ClientPixel(t.button, 8, box.bottom / 2) == coloursA[Button],
            std::string("button back from ") + state.name);
    }
  } else if (kase == "damaged") {
    // Runs the damaged cases against skin A's bytes before anything is attached, and later against
    // skin B's bytes over skin A, so a refused skin never replaces an attached one.
    CheckDamageRefused(attach, t, skinA, "before any skin");
    Check(ClientPixel(t.frame, 390, 250) == GetSysColor(COLOR_BTNFACE),
          "no damaged skin gave the window a skin");
    Check(attachGood(skinA) != 0, "a whole skin attaches after the damaged ones");
    CheckSkinned(t, coloursA, "attached");
    CheckDamageRefused(attach, t, skinB, "over a skin");
    CheckSkinned(t, coloursA, "after the damaged skins");
  } else if (kase == "later") {
    Check(attachGood(skinA) != 0, "a whole skin attaches");
    // A frame created after the attach must be skinned too, not only the windows that existed
    // then.
    const TestWindow later = Open(L"Opened later", 480, 40);
    CheckSkinned(later, coloursA, "a window opened after the attach");
    CheckSkinned(t, coloursA, "the window open at the attach");
  } else if (kase == "replace") {
    Check(attachGood(skinA) != 0, "the first skin attaches");
    CheckSkinned(t, coloursA, "first skin");
    Check(attachGood(skinB) != 0, "the second skin attaches");
    // The second skin's colours must fully replace the first's on the open window.
    CheckSkinned(t, coloursB, "second skin over the first");
    const TestWindow later = Open(L"Opened later", 480, 40);
    CheckSkinned(later, coloursB, "a window opened after the second skin");
  } else {
    std::fprintf(stderr, "no case %s\n", kase.c_str());
    return 2;
  }
  // Every case ends with the screenshot handshake, so the script can photograph the state that was
  // checked.
  WaitForShot(argv[7]);
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
