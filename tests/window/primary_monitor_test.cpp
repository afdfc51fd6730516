// Windows open centred on the primary monitor, also when that monitor does
// not start at the screen's top left corner. The test gives its own virtual
// screen such a monitor before the toolkit connects to it.
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <array>
#include <cstdlib>
#include <string>

#include "host/desktop/desktop_host.h"
#include "tests/window/screen_test.h"
#include "tests/window/virtual_monitor.h"

namespace {

DesktopHost* host = nullptr;
std::string screenshotPath;

// The right half of the 1280 x 1024 screen, lowered by 256 pixels: centring
// on the screen, or on the monitor's size from 0,0, lands elsewhere.
constexpr GdkRectangle kPrimary{640, 256, 640, 768};

const std::array<ControlDefinition, 1> kControls{{
    {.kind = ControlKind::PushButton, .name = "按钮1", .left = 10, .top = 10, .width = 88,
     .height = 31, .text = "按钮"},
}};
const WindowDefinition kWindow{.caption = "Centred", .width = 400, .height = 300,
                               .controls = kControls};

// The window's frame, decorations included, as the window manager placed it.
GdkRectangle FrameOf(wxTopLevelWindow* window) {
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gtk_widget_get_window(window->GetHandle()), &frame);
  return frame;
}

wxTopLevelWindow* Shown(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    if (window->GetLabel() == title && window->IsShown()) return static_cast<wxTopLevelWindow*>(window);
  }
  return nullptr;
}

TEST(PrimaryMonitor, WindowOpensCentredOnItWhereverItIs) {
  GdkMonitor* primary = gdk_display_get_primary_monitor(gdk_display_get_default());
  ASSERT_NE(primary, nullptr);
  GdkRectangle seen{};
  gdk_monitor_get_geometry(primary, &seen);
  ASSERT_TRUE(seen.x == kPrimary.x && seen.y == kPrimary.y && seen.width == kPrimary.width &&
              seen.height == kPrimary.height)
      << "the toolkit sees the primary monitor at " << seen.width << "x" << seen.height << "+"
      << seen.x << "+" << seen.y;

  host->LoadWindow(kWindow, false);
  wxTopLevelWindow* window = Shown("Centred");
  ASSERT_NE(window, nullptr);
  // The outer size the host centres is the definition's.
  const GdkPoint expected{kPrimary.x + (kPrimary.width - kWindow.width) / 2,
                          kPrimary.y + (kPrimary.height - kWindow.height) / 2};
  // The manager first puts the window where it likes; the host then moves it.
  GdkRectangle frame = FrameOf(window);
  const auto placed = [&] { return frame.x == expected.x && frame.y == expected.y; };
  for (wxStopWatch clock; clock.Time() < 10000 && !placed();) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
    frame = FrameOf(window);
  }
  EXPECT_TRUE(placed()) << "frame at " << frame.x << "," << frame.y << ", not " << expected.x
                        << "," << expected.y;
  if (!screenshotPath.empty()) {
    for (wxStopWatch clock; clock.Time() < 500;) {  // painted, not just placed
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
    const std::string command = "import -window root '" + screenshotPath + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  window->Close(true);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) screenshotPath = argv[1];
  if (!MakePrimaryMonitor(kPrimary.x, kPrimary.y, kPrimary.width, kPrimary.height)) return 2;
  if (!StartToolkit(argv)) return 2;
  DesktopHost desktop;
  desktop.Initialise();
  host = &desktop;
  return RUN_ALL_TESTS();
}
