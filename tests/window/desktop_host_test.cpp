// The desktop host on a real screen: created events while hidden, bringing
// an open window to the front, modal loads, the message box, control
// properties, GBK at the toolkit boundary, the shell's "open", declared
// DLL commands, group boxes and picture boxes, and windows that drag
// anywhere. Keys and mouse are real presses.
#include <glib.h>
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dll_command.h"
#include "core/text.h"
#include "host/desktop/desktop_host.h"
#include "tests/window/screen_test.h"
#include "notice/open_with_shell.h"

// Made at build time: 32 x 16, red, green, blue and white quarters.
extern const Bytes JpegQuarters;

namespace {

DesktopHost* host = nullptr;
std::string screenshots;  // where the tests keep pictures of what they checked

void KeepScreenshot(const std::string& name) { ::KeepScreenshot(screenshots, name); }

void PlainCreated();
int plainClicks = 0;
void PlainClicked() { ++plainClicks; }

const std::array<ControlDefinition, 2> kPlainControls{{
    {.kind = ControlKind::EditBox, .name = "编辑框1", .left = 10, .top = 10, .width = 200,
     .height = 28},
    {.kind = ControlKind::PushButton, .name = "按钮1", .left = 10, .top = 50, .width = 88,
     .height = 31, .text = "按钮", .onClicked = PlainClicked},
}};
const WindowDefinition kPlain{.caption = "Plain", .width = 300, .height = 200,
                              .onCreated = PlainCreated, .controls = kPlainControls};
const std::array<ControlDefinition, 1> kModalControls{{
    {.kind = ControlKind::PushButton, .name = "按钮1", .left = 10, .top = 10, .width = 88,
     .height = 31, .text = "确定"},
}};
const WindowDefinition kModal{.caption = "Modal", .width = 240, .height = 160,
                              .controls = kModalControls};
const ControlName kPlainBox{kPlain, "编辑框1"};

std::vector<int> reported;
void RecordPosition();
const std::array<ControlDefinition, 1> kBarOnly{{
    {.kind = ControlKind::VerticalScrollBar, .name = "纵向滚动条1", .left = 20, .top = 10,
     .width = 16, .height = 400,
     .scroll = {.minimum = 1, .maximum = 100, .lineStep = 1, .pageStep = 10, .position = 1},
     .onPositionChanged = RecordPosition},
}};
const WindowDefinition kScrolling{.caption = "Scrolling", .width = 200, .height = 460,
                                  .controls = kBarOnly};
const ControlName kBar{kScrolling, "纵向滚动条1"};
void RecordPosition() { reported.push_back(host->ReadInteger(kBar, IntegerProperty::Position)); }

wxTopLevelWindow* Shown(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    if (window->GetLabel() == title && window->IsShown() && !window->IsBeingDeleted()) {
      return static_cast<wxTopLevelWindow*>(window);
    }
  }
  return nullptr;
}

wxTopLevelWindow* Any(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    if (window->GetLabel() == title && !window->IsBeingDeleted()) {
      return static_cast<wxTopLevelWindow*>(window);
    }
  }
  return nullptr;
}

int plainCreatedRuns = 0;
bool plainShownWhileCreated = true;
void PlainCreated() {
  ++plainCreatedRuns;
  plainShownWhileCreated = Any("Plain")->IsShown();
  host->WriteText(kPlainBox, TextProperty::Text, "已创建"_t);
}

// Once `ready` holds (the toolkit keeps running meanwhile), does `act`.
// Gives up after ten seconds, recording a failure, and runs `giveUp` so
// that a nested loop the test waits on still ends. A timer, not queued
// calls: those would be run back to back and starve the window system.
void When(std::function<bool()> ready, std::function<void()> act, std::function<void()> giveUp) {
  static std::vector<std::unique_ptr<wxTimer>> timers;  // stopped ones stay until the end
  auto& timer = timers.emplace_back(std::make_unique<wxTimer>());
  wxTimer* raw = timer.get();
  auto clock = std::make_shared<wxStopWatch>();
  raw->Bind(wxEVT_TIMER, [=](wxTimerEvent&) {
    if (ready()) {
      raw->Stop();
      act();
    } else if (clock->Time() > 10000) {
      raw->Stop();
      ADD_FAILURE() << "the window never became ready";
      giveUp();
    }
  });
  raw->Start(20);
}

// The toolkit's own idea of the active window lags behind inside nested
// loops; GTK knows where the keyboard goes.
bool HasFocus(wxTopLevelWindow* window) {
  return gtk_window_has_toplevel_focus(GTK_WINDOW(window->GetHandle()));
}

// Nothing the user did opened the window here, so the window manager need
// not focus it by itself: the test activates it as a user would.
void WhenActive(const wxString& title, std::function<void(wxTopLevelWindow*)> activate,
                std::function<void()> act, std::function<void()> giveUp) {
  auto ticks = std::make_shared<int>(0);
  // Activated again now and then: the manager may still be placing the window.
  When([=] {
         wxTopLevelWindow* window = Shown(title);
         if (window == nullptr) return false;
         if (HasFocus(window)) return true;
         if ((*ticks)++ % 25 == 0) activate(window);
         return false;
       },
       act, giveUp);
}

void Pump(long milliseconds);

void ClickAt(wxPoint screenPoint) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(screenPoint);
  Pump(50);  // the toolkit learns where the pointer is before the press
  mouse.MouseClick();
}

// A click on the window's empty background, away from its controls.
// Where the window is on the screen is the window system's to say: the
// manager placed it. Points are relative to the client area.
void ClickInside(wxTopLevelWindow* window, wxPoint point) {
  GdkWindow* surface = gtk_widget_get_window(window->GetHandle());
  int x = 0;
  int y = 0;
  gdk_window_get_origin(surface, &x, &y);
  ClickAt(wxPoint(x, y) + point);
}

// A click on the window's empty background, away from its controls.
void ClickBackground(wxTopLevelWindow* window) {
  GdkWindow* surface = gtk_widget_get_window(window->GetHandle());
  ClickInside(window, wxPoint(gdk_window_get_width(surface) - 20, gdk_window_get_height(surface) - 20));
}

// The centre of Plain's button.
void ClickPlainButton() { ClickInside(Shown("Plain"), wxPoint(10 + 44, 50 + 15)); }

void Present(wxTopLevelWindow* window) { window->Raise(); }

void Pump(long milliseconds) {
  for (wxStopWatch clock; clock.Time() < milliseconds;) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Runs the toolkit until `done` holds, for ten seconds at most; whether it
// held. A loaded machine takes its time: the tests wait for what they expect.
bool PumpUntil(const std::function<bool()>& done) {
  for (wxStopWatch clock; clock.Time() < 10000;) {
    if (done()) return true;
    Pump(20);
  }
  return done();
}

// Waits until the manager and the host have done placing the window and it
// has the keyboard, as a user's window would: clicked once it stays put.
bool PlacedAndFocused(wxTopLevelWindow* window) {
  GdkWindow* surface = gtk_widget_get_window(window->GetHandle());
  wxPoint last(-1, -1);
  int still = 0;
  for (wxStopWatch clock; clock.Time() < 10000;) {
    Pump(20);
    wxPoint origin;
    gdk_window_get_origin(surface, &origin.x, &origin.y);
    still = origin == last ? still + 1 : 0;
    last = origin;
    if (still < 10) continue;
    if (HasFocus(window)) return true;
    if (still % 25 == 10) ClickBackground(window);
  }
  return false;
}

// Closes the window with that title, if one is open, and waits until it is gone.
void CloseAndWait(const wxString& title) {
  if (wxTopLevelWindow* window = Any(title)) window->Close(true);
  EXPECT_TRUE(PumpUntil([&] { return Any(title) == nullptr; })) << title << " stayed";
}

// Each test that uses Plain opens its own, closed again when the test ends:
// none depends on what another left open.
class PlainWindow : public testing::Test {
 protected:
  void SetUp() override {
    CloseAndWait("Plain");
    plainCreatedRuns = 0;
    plainClicks = 0;
    host->LoadWindow(kPlain, false);
  }
  void TearDown() override { CloseAndWait("Plain"); }
};

void PressKey(int key) {
  wxUIActionSimulator keys;
  keys.Char(key);
}

TEST_F(PlainWindow, CreatedRunsHiddenThenTheWindowShowsAndReloadOnlyRaisesIt) {
  EXPECT_EQ(plainCreatedRuns, 1);
  EXPECT_FALSE(plainShownWhileCreated);
  ASSERT_NE(Shown("Plain"), nullptr);
  EXPECT_EQ(std::string(host->ReadText(kPlainBox, TextProperty::Text).View()), "已创建");
  host->LoadWindow(kPlain, false);
  EXPECT_EQ(plainCreatedRuns, 1);  // already open: brought to the front only
}

TEST_F(PlainWindow, ModalLoadDisablesTheOthersUntilEscClosesIt) {
  ASSERT_NE(Shown("Plain"), nullptr);
  bool plainEnabledMeanwhile = true;
  WhenActive("Modal", ClickBackground,
       [&] {
         plainEnabledMeanwhile = Shown("Plain")->IsEnabled();
         PressKey(WXK_ESCAPE);
       },
       [] { Any("Modal")->Close(true); });
  host->LoadWindow(kModal, true);  // returns once Esc has closed it
  EXPECT_FALSE(plainEnabledMeanwhile);
  EXPECT_TRUE(PumpUntil([] { return Shown("Modal") == nullptr; }));
  EXPECT_TRUE(Shown("Plain")->IsEnabled());
}

TEST_F(PlainWindow, MessageBoxBlocksTheWindowsUntilDismissed) {
  // The same click reaches the button when no box shows...
  ASSERT_TRUE(PlacedAndFocused(Shown("Plain")));
  ClickPlainButton();
  ASSERT_TRUE(PumpUntil([] { return plainClicks == 1; }));
  // ...and is refused while the box shows.
  const wxString caption(L"信息：");
  WhenActive(caption, Present,
             [] {
               ClickPlainButton();
               Pump(300);  // nothing is to happen: give it the time it would take
               KeepScreenshot("desktop_host_message_box");
               PressKey(WXK_RETURN);
             },
             [] { PressKey(WXK_ESCAPE); });
  host->ShowMessage("请输入播放地址"_t);  // returns once dismissed
  EXPECT_EQ(plainClicks, 1);
  EXPECT_TRUE(PumpUntil([&] { return Shown(caption) == nullptr; }));
}

TEST_F(PlainWindow, TextsCrossTheToolkitBoundaryAsGbk) {
  wxTextCtrl* box = FindIn<wxTextCtrl>(Any("Plain"));
  ASSERT_NE(box, nullptr);
  host->WriteText(kPlainBox, TextProperty::Text, "芒果TV 视频"_t);
  EXPECT_EQ(box->GetValue(), wxString(L"芒果TV 视频"));  // Unicode on the toolkit's side
  EXPECT_EQ(std::string(host->ReadText(kPlainBox, TextProperty::Text).View()), "芒果TV 视频");
  box->ChangeValue(wxString(L"a😀b€"));  // GBK has no emoji: '?' as in an ANSI control
  EXPECT_EQ(std::string(host->ReadText(kPlainBox, TextProperty::Text).View()), "a?b\x80");
  host->WriteText(kPlainBox, TextProperty::Text, Text());
  EXPECT_FALSE(host->ReadText(kPlainBox, TextProperty::Text).HasStorage());  // empty reads absent
}

TEST_F(PlainWindow, HeightIsReadAndTopMovesTheControl) {
  const ControlName button{kPlain, "按钮1"};
  EXPECT_EQ(host->ReadInteger(button, IntegerProperty::Height), 31);
  const wxButton* moved = FindIn<wxButton>(Any("Plain"));
  ASSERT_NE(moved, nullptr);
  // -1 is the toolkit's "leave as it is" for a coordinate; here it is a place
  // like any other (HelpWindow's panel goes there one step below the top).
  for (const int top : {90, -1, 0, -2}) {
    host->WriteInteger(button, IntegerProperty::Top, top);
    EXPECT_EQ(moved->GetPosition(), wxPoint(10, top));
    EXPECT_EQ(moved->GetSize(), wxSize(88, 31));
  }
  CloseAndWait("Plain");
  plainCreatedRuns = 0;
  host->LoadWindow(kPlain, false);  // closed: the next load builds it afresh
  EXPECT_EQ(plainCreatedRuns, 1);
}

// A browser pane's web view starts the browser engine: it is made once the
// window shows, after the window, unless a page is asked for sooner.
bool paneAddressWhileCreated = false;
bool paneViewWhileCreated = true;
void PaneCreated();
const std::array<ControlDefinition, 1> kPaneControls{{
    {.kind = ControlKind::BrowserPane, .name = "超文本浏览框1", .left = 4, .top = 6, .width = 200,
     .height = 100},
}};
const WindowDefinition kPane{.caption = "Pane", .width = 240, .height = 160,
                             .onCreated = PaneCreated, .controls = kPaneControls};
void PaneCreated() {
  if (paneAddressWhileCreated) {
    host->WriteText({kPane, "超文本浏览框1"}, TextProperty::Address, "about:blank"_t);
  }
  paneViewWhileCreated = FindIn<wxWebView>(Any("Pane")) != nullptr;
}

TEST(DesktopHost, BrowserPaneMakesItsWebViewOnceShownOrWhenAPageIsAskedFor) {
  for (const bool addressWhileCreated : {false, true}) {
    SCOPED_TRACE(addressWhileCreated ? "address set while created" : "no address");
    paneAddressWhileCreated = addressWhileCreated;
    host->LoadWindow(kPane, false);
    EXPECT_EQ(paneViewWhileCreated, addressWhileCreated);
    ASSERT_TRUE(PumpUntil([] { return Shown("Pane") != nullptr && FindIn<wxWebView>(Any("Pane")); }));
    const wxWebView* view = FindIn<wxWebView>(Any("Pane"));
    EXPECT_EQ(view->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(view->GetSize(), wxSize(200, 100));  // the whole pane
    EXPECT_EQ(view->GetParent()->GetPosition(), wxPoint(4, 6));
    CloseAndWait("Pane");
  }
}

TEST(DesktopHost, ProgramDirectoryIsTheCurrentDirectory) {
  const std::string directory(host->ProgramDirectory().View());
  EXPECT_EQ(directory, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  EXPECT_EQ(std::filesystem::current_path().string(), directory);
}

// The host hands the application's GBK, backslash-joined paths and its bytes
// to the file services (tested on their own without a display).
TEST(DesktopHost, FileServicesTakeTheApplicationsPathsAndBytes) {
  std::string dir = std::filesystem::temp_directory_path().string() + "/varnelo-host-files-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const Text path(dir + "\\皮肤.dll");  // GBK, as the application's literals are
  const std::string onDisk = dir + "/\xE7\x9A\xAE\xE8\x82\xA4.dll";
  const std::string data("MZ\0\x90", 4);
  EXPECT_FALSE(host->FileExists(path));
  EXPECT_TRUE(host->WriteFile(path, Bytes(data)));
  EXPECT_TRUE(host->FileExists(path));
  std::ifstream written(onDisk, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), data);
  EXPECT_TRUE(host->SetFileAttributes(path, FileAttribute::ReadOnly));
  EXPECT_EQ(std::filesystem::status(onDisk).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  std::filesystem::remove_all(dir);
}

// Runs `open` with the scripts' recording xdg-open (scripts/opener) first
// on PATH, which records its arguments, one a line; returns them once it has
// run. A folder of this process's own for the record: another build's tests
// may be doing the same.
std::string XdgOpenArguments(const std::function<void()>& open) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("varnelo-xdg-open-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path record = dir / "opened";
  std::filesystem::remove(record);
  setenv("VARNELO_OPENED", record.c_str(), 1);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (std::string(VARNELO_RECORDING_OPENER) + ":" + path).c_str(), 1);
  open();
  setenv("PATH", path.c_str(), 1);
  for (wxStopWatch clock; clock.Time() < 10000 && !std::filesystem::exists(record);) wxMilliSleep(20);
  std::ifstream recorded(record);
  std::string arguments((std::istreambuf_iterator<char>(recorded)), {});
  std::filesystem::remove_all(dir);
  return arguments;
}

TEST(DesktopHost, OpenInBrowserHandsTheAddressToXdgOpenAsOneArgument) {
  EXPECT_EQ(XdgOpenArguments([] {
              host->OpenInBrowser("http://127.0.0.1:9/a b?c=1&d='$(x)';#frag 视频"_t);
            }),
            wxString(L"http://127.0.0.1:9/a b?c=1&d='$(x)';#frag 视频\n").utf8_string());
}

TEST(DesktopHost, OpenWithShellHandsTheFileToXdgOpenAsOneArgument) {
  EXPECT_EQ(XdgOpenArguments([] { OpenWithShell("http://127.0.0.1:9/a b?c='$(x)';#f 视频"_t); }),
            wxString(L"http://127.0.0.1:9/a b?c='$(x)';#f 视频\n").utf8_string());
}

// The shell layer's ShellExecuteA knows the verb "open" only, and wants a file.
TEST(DesktopHost, ShellExecuteOpensOnlyAFileWithTheOpenVerb) {
  static const DllCommand<std::int32_t(std::int32_t, const Text&, const Text&, const Text&,
                                       const Text&, std::int32_t)>
      shellExecute{SystemLibraries, "ShellExecuteA"};
  EXPECT_EQ(XdgOpenArguments([] {
              EXPECT_LE(shellExecute(0, "print"_t, "printed"_t, ""_t, ""_t, 1), 32);
              EXPECT_LE(shellExecute(0, "open"_t, Text(), ""_t, ""_t, 1), 32);
              EXPECT_GT(shellExecute(0, "Open"_t, "opened"_t, ""_t, ""_t, 1), 32);
            }),
            "opened\n");
}

const DllCommand<std::int32_t()> kBesideAnswer{"VarneloCommands.dll", "VarneloAnswer"};
const DllCommand<std::int32_t(const Text&, std::int32_t)> kBesideLengthPlus{"VarneloCommands.dll",
                                                                          "VarneloLengthPlus"};
const DllCommand<std::int32_t()> kSystemAnswer{"VarneloSystemCommands.dll", "VarneloAnswer"};
const DllCommand<std::int32_t(std::int32_t)> kAbs{"libc.so.6", "abs"};

TEST(DesktopHost, NamedLibraryComesFromTheProgramDirectoryFirstThenTheSystemSearch) {
  // A copy answering 2 under the same name waits where the system's search
  // looks (the test program's run path), beside the one answering 3.
  EXPECT_EQ(kBesideAnswer(), 1);
  EXPECT_EQ(kBesideLengthPlus("视频"_t, 10), 14);  // GBK bytes, as the application holds them
  EXPECT_EQ(kSystemAnswer(), 3);
  EXPECT_EQ(kAbs(-7), 7);
}

// The probe, a desktop-host process beside this one, calls one command and
// ends; what it marks on the way, in order, and its exit code.
struct ProbeRun {
  int exitCode = -100;
  std::vector<std::string> marks;
};

ProbeRun RunProbe(const std::string& which) {
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path marks = std::filesystem::temp_directory_path() /
                                      ("varnelo-probe-" + std::to_string(getpid()) + "-" + which);
  std::filesystem::remove(marks);
  const std::string probe = (here / "varnelo_dll_command_probe").string();
  const std::string shot = screenshots.empty() ? ""
                                               : screenshots + "/desktop_host_" + which + ".png";
  if (!screenshots.empty()) std::filesystem::create_directories(screenshots);
  gchar* argv[] = {const_cast<gchar*>(probe.c_str()), const_cast<gchar*>(marks.c_str()),
                   const_cast<gchar*>(which.c_str()), const_cast<gchar*>(shot.c_str()), nullptr};
  ProbeRun run;
  int status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, nullptr,
                    &status, &error)) {
    ADD_FAILURE() << "the probe did not start: " << error->message;
    g_error_free(error);
    return run;
  }
  if (WIFEXITED(status)) run.exitCode = static_cast<signed char>(WEXITSTATUS(status));
  std::ifstream lines(marks);
  for (std::string line; std::getline(lines, line);) run.marks.push_back(line);
  std::filesystem::remove(marks);
  return run;
}

TEST(DesktopHost, LibrariesAreUnloadedAfterTheExitRoutines) {
  const ProbeRun run = RunProbe("ends");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.marks, (std::vector<std::string>{"answer 1", "exit routine", "unloaded 1"}));
}

TEST(DesktopHost, MissingLibraryOrFunctionIsFatalNamingBoth) {
  const std::string box = "error box with error icon: " + wxString(L"找不到DLL命令：").utf8_string();
  const struct {
    const char* which;
    const char* library;
    const char* function;
    std::vector<std::string> unloaded;  // a library found stays loaded to the end
  } cases[] = {
      {"missing-library", "VarneloAbsent.dll", "VarneloAnswer", {}},
      {"missing-function", "VarneloCommands.dll", "VarneloQuestion", {"unloaded 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.which);
    const ProbeRun run = RunProbe(c.which);
    EXPECT_EQ(run.exitCode, -1);
    ASSERT_FALSE(run.marks.empty());
    const std::string& shown = run.marks.front();
    EXPECT_EQ(shown.rfind(box, 0), 0u) << shown;
    EXPECT_NE(shown.find(c.library), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.function), std::string::npos) << shown;
    std::vector<std::string> after{"exit routine"};
    after.insert(after.end(), c.unloaded.begin(), c.unloaded.end());
    EXPECT_EQ(std::vector<std::string>(run.marks.begin() + 1, run.marks.end()), after);
  }
}

// Drop-down lists, each alone in a window: more items than the opened list
// has room for, fewer, and more again with the box near the screen's foot.
constexpr std::array<std::string_view, 24> kManyItems{
    "Item 1",  "Item 2",  "Item 3",  "Item 4",  "Item 5",  "Item 6",  "Item 7",  "Item 8",
    "Item 9",  "Item 10", "Item 11", "Item 12", "Item 13", "Item 14", "Item 15", "Item 16",
    "Item 17", "Item 18", "Item 19", "Item 20", "Item 21", "Item 22", "Item 23", "Item 24"};
constexpr std::array<std::string_view, 5> kFewItems{"通道1", "通道2", "通道3", "通道4", "通道5"};
const std::array<ControlDefinition, 1> kManyControls{{
    {.kind = ControlKind::DropDownList, .name = "组合框1", .left = 30, .top = 20, .width = 120,
     .height = 20, .items = kManyItems, .dropDownHeight = 100},
}};
const std::array<ControlDefinition, 1> kFewControls{{
    {.kind = ControlKind::DropDownList, .name = "组合框1", .left = 30, .top = 20, .width = 56,
     .height = 20, .items = kFewItems, .dropDownHeight = 160},
}};
// The window, centred on the 1024 px screen, puts the box about 120 px
// above its foot: all 24 items would fit only above it, the bounded list
// fits below.
const std::array<ControlDefinition, 1> kLowControls{{
    {.kind = ControlKind::DropDownList, .name = "组合框1", .left = 30, .top = 820, .width = 120,
     .height = 20, .items = kManyItems, .dropDownHeight = 100},
}};
const WindowDefinition kManyList{.caption = "Many", .width = 240, .height = 200,
                                 .controls = kManyControls};
const WindowDefinition kFewList{.caption = "Few", .width = 240, .height = 200,
                                .controls = kFewControls};
const WindowDefinition kLowList{.caption = "Low", .width = 240, .height = 900,
                                .controls = kLowControls};

// Where the opened list shows on the screen: whatever the toolkit pops up
// for it is a mapped popup window. Empty while none shows.
std::optional<wxRect> OpenedList() {
  std::optional<wxRect> found;
  GList* windows = gtk_window_list_toplevels();
  for (GList* entry = windows; entry != nullptr; entry = entry->next) {
    GtkWidget* window = GTK_WIDGET(entry->data);
    if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP ||
        !gtk_widget_get_mapped(window)) {
      continue;
    }
    GdkWindow* surface = gtk_widget_get_window(window);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(surface, &x, &y);
    found = wxRect(x, y, gdk_window_get_width(surface), gdk_window_get_height(surface));
  }
  g_list_free(windows);
  return found;
}

// Waits until the list has opened and stays put for a moment.
std::optional<wxRect> SettledList() {
  std::optional<wxRect> last;
  int same = 0;
  for (wxStopWatch clock; clock.Time() < 10000 && same < 10;) {
    Pump(20);
    const std::optional<wxRect> now = OpenedList();
    same = (now && now == last) ? same + 1 : 0;
    last = now;
  }
  return same >= 10 ? last : std::nullopt;
}

TEST(DesktopHost, OpenedDropDownListReachesNoFurtherThanItsDefinitionSays) {
  struct Case {
    const WindowDefinition& window;
    const char* screenshot;
    bool fillsTheRoom;  // more items than fit: the list takes all its room and scrolls
  };
  const Case cases[] = {
      {kManyList, "desktop_host_drop_down_many", true},
      {kFewList, "desktop_host_drop_down_few", false},
      {kLowList, "desktop_host_drop_down_low", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window.caption));
    const ControlDefinition& definition = c.window.controls.front();
    host->LoadWindow(c.window, false);
    wxTopLevelWindow* window = Shown(wxString(std::string(c.window.caption)));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PlacedAndFocused(window));
    ClickInside(window, wxPoint(definition.left + definition.width / 2,
                                definition.top + definition.height / 2));
    const std::optional<wxRect> opened = SettledList();
    ASSERT_TRUE(opened.has_value()) << "the list did not open";
    KeepScreenshot(c.screenshot);

    // Just below the box, down to the definition's reach from the box's top
    // at most; with more items than that holds, down to exactly there.
    const wxRect box = FindIn<wxChoice>(window)->GetScreenRect();
    const int reach = box.GetTop() + definition.dropDownHeight;
    const int top = opened->GetTop();
    const int bottom = opened->GetTop() + opened->GetHeight();
    EXPECT_EQ(top, box.GetTop() + box.GetHeight());
    if (c.fillsTheRoom) {
      EXPECT_EQ(bottom, reach);
    } else {
      EXPECT_LT(bottom, reach) << "the list is stretched past its items";
    }

    // Every item can still be reached: the last one by the keyboard.
    PressKey(WXK_END);
    Pump(100);
    PressKey(WXK_RETURN);
    for (wxStopWatch clock; clock.Time() < 10000 && OpenedList();) Pump(20);
    EXPECT_FALSE(OpenedList().has_value());
    EXPECT_EQ(host->ReadInteger(ControlName{c.window, definition.name},
                                IntegerProperty::CurrentSelection),
              static_cast<int>(definition.items.size()) - 1);
    CloseAndWait(window->GetTitle());
  }
}

// The scroll bar control as GTK sees it: its arrows and bar in a column.
GtkWidget* BarWidget() {
  for (wxWindow* child : Shown("Scrolling")->GetChildren().front()->GetChildren()) {
    return child->GetHandle();
  }
  return nullptr;
}

// The bar between the arrows, to find its thumb.
GtkWidget* TrackWidget() {
  GList* parts = gtk_container_get_children(GTK_CONTAINER(BarWidget()));
  GtkWidget* track = GTK_WIDGET(g_list_nth_data(parts, 1));
  g_list_free(parts);
  return track;
}

// Presses at a point of the bar (x across, y down from its top) and returns
// the position once the press has moved it, or after a while if it did not.
int ClickBar(int y) {
  GtkAllocation bar{};
  gtk_widget_get_allocation(BarWidget(), &bar);
  const std::size_t before = reported.size();
  ClickInside(Shown("Scrolling"), wxPoint(bar.x + bar.width / 2, bar.y + y));
  for (wxStopWatch clock; clock.Time() < 2000 && reported.size() == before;) Pump(20);
  Pump(100);  // a second report would be a fault: give it the time to show
  return host->ReadInteger(kBar, IntegerProperty::Position);
}

TEST(DesktopHost, ScrollBarStepsByLineAndPageAndReportsEveryDraggedPosition) {
  reported.clear();
  host->LoadWindow(kScrolling, false);
  ASSERT_NE(Shown("Scrolling"), nullptr);
  ASSERT_TRUE(PlacedAndFocused(Shown("Scrolling")));  // as a user's window would be
  GtkAllocation placed{};
  gtk_widget_get_allocation(BarWidget(), &placed);
  EXPECT_EQ((std::array{placed.x, placed.y, placed.width, placed.height}),
            (std::array{20, 10, 16, 400}));
  GtkRequisition minimum{};
  gtk_widget_get_preferred_size(BarWidget(), &minimum, nullptr);
  EXPECT_LE(minimum.width, 16);  // arrows and bar fit the definition's width
  EXPECT_LE(minimum.height, 400);
  host->WriteInteger(kBar, IntegerProperty::Minimum, 0);
  host->WriteInteger(kBar, IntegerProperty::Maximum, 728);
  EXPECT_EQ(host->ReadInteger(kBar, IntegerProperty::Position), 1);
  EXPECT_TRUE(reported.empty());  // writing the range moves nothing

  EXPECT_EQ(ClickBar(400 - 6), 2);  // the lower arrow: one line
  EXPECT_EQ(ClickBar(6), 1);        // the upper arrow
  EXPECT_EQ(ClickBar(400 - 40), 11);  // the track below the thumb: one page
  EXPECT_EQ(reported, (std::vector<int>{2, 1, 11}));

  // Dragging the thumb to the bottom reports positions on the way, each once.
  reported.clear();
  GtkAllocation bar{};
  gtk_widget_get_allocation(TrackWidget(), &bar);
  int sliderStart = 0;
  int sliderEnd = 0;
  gtk_range_get_slider_range(GTK_RANGE(TrackWidget()), &sliderStart, &sliderEnd);
  GdkWindow* surface = gtk_widget_get_window(Shown("Scrolling")->GetHandle());
  int x = 0;
  int y = 0;
  gdk_window_get_origin(surface, &x, &y);
  const wxPoint thumb(x + bar.x + bar.width / 2, y + bar.y + (sliderStart + sliderEnd) / 2);
  wxUIActionSimulator mouse;
  mouse.MouseMove(thumb);
  mouse.MouseDown();
  Pump(100);
  for (int step = 1; step <= 10; ++step) {
    mouse.MouseMove(thumb + wxPoint(0, step * 40));
    Pump(50);
  }
  mouse.MouseUp();
  EXPECT_TRUE(PumpUntil([] { return host->ReadInteger(kBar, IntegerProperty::Position) == 728; }));
  ASSERT_GE(reported.size(), 2u);
  EXPECT_EQ(reported.back(), 728);
  for (std::size_t i = 1; i < reported.size(); ++i) EXPECT_LT(reported[i - 1], reported[i]);

  KeepScreenshot("desktop_host_scroll_bar_at_end");
  reported.clear();
  EXPECT_EQ(ClickBar(400 - 6), 728);  // at the end: nothing moves, nothing is reported
  EXPECT_TRUE(reported.empty());
  CloseAndWait("Scrolling");
}

// A group box carrying labels and pictures that overlap both ways, in a
// window that drags anywhere. 下标签 comes after its group box in the list:
// a control is placed in its group box whatever the order.
constexpr Rgb kInk{0, 0, 0};
constexpr Font kTallBold{.characterHeight = 30, .weight = 700};
const Bytes kDamagedJpeg(std::string_view("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x20\x03junk", 19));
const std::array<ControlDefinition, 7> kPanelControls{{
    {.kind = ControlKind::TransparentLabel, .name = "上标签", .parent = "框", .left = 10, .top = 10,
     .width = 200, .height = 40, .text = "国国国国", .wordWrap = true, .textColour = kInk,
     .font = kTallBold},
    {.kind = ControlKind::PictureBox, .name = "图片甲", .parent = "框", .left = 10, .top = 30,
     .width = 64, .height = 32, .picture = &JpegQuarters, .pictureMode = PictureMode::Stretched},
    {.kind = ControlKind::PictureBox, .name = "图片乙", .parent = "框", .left = 10, .top = 100,
     .width = 64, .height = 32, .picture = &JpegQuarters, .pictureMode = PictureMode::Stretched},
    {.kind = ControlKind::PictureBox, .name = "图片丙", .parent = "框", .left = 100, .top = 150,
     .width = 16, .height = 8, .picture = &JpegQuarters},
    {.kind = ControlKind::PictureBox, .name = "图片丁", .parent = "框", .left = 140, .top = 150,
     .width = 32, .height = 16, .picture = &kDamagedJpeg, .pictureMode = PictureMode::Stretched},
    {.kind = ControlKind::GroupBox, .name = "框", .left = 0, .top = 0, .width = 260, .height = 200},
    {.kind = ControlKind::TransparentLabel, .name = "下标签", .parent = "框", .left = 10, .top = 90,
     .width = 200, .height = 40, .text = "国国国国", .wordWrap = true, .textColour = kInk,
     .font = kTallBold},
}};
const WindowDefinition kPanelled{.caption = "Panelled", .width = 300, .height = 260,
                                 .resizable = true, .dragAnywhere = true,
                                 .controls = kPanelControls};

// What the screen shows in a rectangle of the window's client area.
class ScreenArea {
 public:
  ScreenArea(wxTopLevelWindow* window, wxRect area) {
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(window->GetHandle()), &x, &y);
    pixels_ = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x + area.x, y + area.y,
                                         area.width, area.height);
  }
  ~ScreenArea() {
    if (pixels_ != nullptr) g_object_unref(pixels_);
  }
  ScreenArea(const ScreenArea&) = delete;
  ScreenArea& operator=(const ScreenArea&) = delete;

  Rgb At(int x, int y) const {
    const guchar* pixel = gdk_pixbuf_get_pixels(pixels_) + y * gdk_pixbuf_get_rowstride(pixels_) +
                          x * gdk_pixbuf_get_n_channels(pixels_);
    return Rgb{pixel[0], pixel[1], pixel[2]};
  }
  // How many pixels are near `colour`.
  int Count(const std::function<bool(const Rgb&)>& near) const {
    int count = 0;
    for (int y = 0; y < gdk_pixbuf_get_height(pixels_); ++y) {
      for (int x = 0; x < gdk_pixbuf_get_width(pixels_); ++x) count += near(At(x, y));
    }
    return count;
  }
  int Pixels() const { return gdk_pixbuf_get_width(pixels_) * gdk_pixbuf_get_height(pixels_); }

 private:
  GdkPixbuf* pixels_ = nullptr;
};

bool Close(const Rgb& a, const Rgb& b) {
  return std::abs(a.red - b.red) < 40 && std::abs(a.green - b.green) < 40 &&
         std::abs(a.blue - b.blue) < 40;
}
bool IsInk(const Rgb& c) { return c.red < 80 && c.green < 80 && c.blue < 80; }

// The four quarters of a stretched 64 x 32 picture at (left, top), inside
// the quarters' edges.
void ExpectQuarters(wxTopLevelWindow* window, int left, int top, const std::string& which) {
  const ScreenArea area(window, wxRect(left, top, 64, 32));
  const struct {
    int x, y;
    Rgb colour;
  } quarters[] = {{4, 4, {255, 0, 0}}, {36, 4, {0, 255, 0}}, {4, 20, {0, 0, 255}},
                  {36, 20, {255, 255, 255}}};
  for (const auto& q : quarters) {
    int off = 0;
    for (int y = q.y; y < q.y + 8; ++y) {
      for (int x = q.x; x < q.x + 24; ++x) off += !Close(area.At(x, y), q.colour);
    }
    EXPECT_EQ(off, 0) << which << ": quarter at " << q.x << "," << q.y;
  }
}

// The window's client area on the screen.
wxPoint ClientOrigin(wxTopLevelWindow* window) {
  wxPoint origin;
  gdk_window_get_origin(gtk_widget_get_window(window->GetHandle()), &origin.x, &origin.y);
  return origin;
}

// Presses the left button at a point of the client area, moves the mouse
// by `by` in steps and lets go; whether the window moved with it. A window
// that is to move is waited for; one that is not gets a moment to go wrong.
bool DragsWindow(wxTopLevelWindow* window, wxPoint at, wxPoint by, bool shouldMove) {
  const wxPoint before = ClientOrigin(window);
  wxUIActionSimulator mouse;
  mouse.MouseMove(before + at);
  Pump(100);
  mouse.MouseDown();
  Pump(200);  // the window manager takes the drag over
  for (int step = 1; step <= 5; ++step) {
    mouse.MouseMove(before + at + wxPoint(by.x * step / 5, by.y * step / 5));
    Pump(60);
  }
  mouse.MouseUp();
  const auto moved = [&] { return ClientOrigin(window) == before + by; };
  if (shouldMove) return PumpUntil(moved);
  Pump(1000);
  return ClientOrigin(window) != before;
}

class PanelledWindow : public testing::Test {
 protected:
  void SetUp() override {
    CloseAndWait("Panelled");
    host->LoadWindow(kPanelled, false);
    window_ = Shown("Panelled");
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(PlacedAndFocused(window_));
    Pump(300);  // painted
  }
  void TearDown() override { CloseAndWait("Panelled"); }
  wxTopLevelWindow* window_ = nullptr;
};

TEST_F(PanelledWindow, PicturesShowInTheirModesAndOverlapInTheDefinitionsOrder) {
  KeepScreenshot("desktop_host_group_box");
  // 上标签 lies above 图片甲: its ink shows on the picture's top rows.
  EXPECT_GT(ScreenArea(window_, wxRect(10, 30, 64, 12)).Count(IsInk), 20);
  // 图片乙 lies above 下标签: the label's ink beside it, none on it.
  EXPECT_GT(ScreenArea(window_, wxRect(80, 100, 120, 30)).Count(IsInk), 20);
  EXPECT_EQ(ScreenArea(window_, wxRect(10, 100, 64, 32)).Count(IsInk), 0);
  ExpectQuarters(window_, 10, 100, "stretched");
  // Natural size from the corner: only the red quarter fits in 16 x 8.
  const ScreenArea natural(window_, wxRect(100, 150, 16, 8));
  EXPECT_EQ(natural.Count([](const Rgb& c) { return Close(c, {255, 0, 0}); }), natural.Pixels());
  // A picture that cannot be decoded leaves its box showing the group box.
  const Rgb background = ScreenArea(window_, wxRect(200, 170, 1, 1)).At(0, 0);
  const ScreenArea damaged(window_, wxRect(140, 150, 32, 16));
  EXPECT_EQ(damaged.Count([&](const Rgb& c) { return c == background; }), damaged.Pixels());
}

TEST_F(PanelledWindow, GroupBoxTopMovesItsControlsAndResizingMovesNothing) {
  const ControlName box{kPanelled, "框"};
  EXPECT_EQ(host->ReadInteger(box, IntegerProperty::Height), 200);
  host->WriteInteger(box, IntegerProperty::Top, -20);
  Pump(300);
  KeepScreenshot("desktop_host_group_box_moved");
  ExpectQuarters(window_, 10, 80, "moved with its group box");

  window_->SetSize(window_->GetSize() + wxSize(80, 60));
  EXPECT_TRUE(PumpUntil([&] {
    int width = 0;
    gtk_window_get_size(GTK_WINDOW(window_->GetHandle()), &width, nullptr);
    return width > 300;
  }));
  Pump(300);
  ExpectQuarters(window_, 10, 80, "after resizing");
}

TEST_F(PanelledWindow, DragsByBackgroundGroupBoxAndPicturesButNotByLabels) {
  const struct {
    const char* where;
    wxPoint at;
    bool drags;
  } presses[] = {
      {"a picture", {40, 55}, true},
      {"a label", {150, 25}, false},
      {"a label drawn over a picture", {40, 35}, false},
      {"a picture drawn over a label", {40, 110}, true},
      {"the group box", {230, 180}, true},
      {"the window's background", {280, 230}, true},
  };
  for (const auto& press : presses) {
    EXPECT_EQ(DragsWindow(window_, press.at, wxPoint(30, 20), press.drags), press.drags)
        << press.where;
  }
  KeepScreenshot("desktop_host_dragged");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) screenshots = argv[1];
  if (!StartToolkit(argv)) return 2;
  DesktopHost desktop;
  desktop.Initialise();
  host = &desktop;
  return RUN_ALL_TESTS();  // no orderly toolkit shutdown: the program never does one either
}
