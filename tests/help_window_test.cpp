// HelpWindow's handlers: the scroll range set when it opens, the group box
// following the scroll bar, and its modal opening from MainWindow.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/host.h"
#include "help/help_window.h"
#include "tests/notice_documents.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

const ControlName kBar = HelpWindowControls::ScrollBar;
const ControlName kPanel = HelpWindowControls::Panel;
const ControlName kHelp = MainWindowControls::HelpButton;
const ControlName kPlay = MainWindowControls::PlayButton;

// Start routine for Run in place of the application's own: it initialises the host and loads only
// HelpWindow, and its 0 is what Run is expected to return.
int OpenHelpWindow(Host& host) {
  host.Initialise();
  host.LoadWindow(HelpWindow, true);
  return 0;
}

// What the window held once `act` was done; topsWritten lists every top the handlers wrote to the
// group box, so a write when nothing moved also shows here.
struct Scrolled {
  int minimum, maximum, position, top;
  std::vector<int> topsWritten;
};

// Opens HelpWindow, lets the user do `act` on it, and reads the state.
Scrolled AfterOpening(const std::function<void(ScriptedHost&)>& act) {
  ScriptedHost host;
  Scrolled state{};
  // Runs once HelpWindow is open; the state is read before Escape closes the window.
  host.Then([&] {
    act(host);
    const auto& bar = host.Control(kBar);
    const auto& panel = host.Control(kPanel);
    state = {bar.minimum, bar.maximum, bar.position, panel.top, panel.topsWritten};
    host.Escape(HelpWindow);
  });
  EXPECT_EQ(host.Run(OpenHelpWindow), 0);
  return state;
}

// In each case the group box's top is the negative of the bar's position, a line being 1 and a
// page 10: from the opening position 1, a page down gives 11 and a top of -11.
TEST(HelpWindow, GroupBoxTopFollowsTheScrollBarFromWhereItOpened) {
  using Tops = std::vector<int>;
  const struct {
    const char* what;
    std::function<void(ScriptedHost&)> act;
    int position;
    int top;
    Tops topsWritten;  // one move of the group box for each new position
  } cases[] = {
      {"right after opening", [](ScriptedHost&) {}, 1, 0, {}},
      {"one line down", [](ScriptedHost& h) { h.ScrollLines(kBar, 1); }, 2, -2, {-2}},
      {"one line up from the start", [](ScriptedHost& h) { h.ScrollLines(kBar, -1); }, 0, 0, {0}},
      {"one page down", [](ScriptedHost& h) { h.ScrollPages(kBar, 1); }, 11, -11, {-11}},
      {"the thumb dragged to the bottom",
       [](ScriptedHost& h) { h.DragThumb(kBar, {40, 41, 500, 728}); }, 728, -728,
       {-40, -41, -500, -728}},
      {"a step down at the bottom fires nothing",
       [](ScriptedHost& h) {
         h.DragThumb(kBar, {728});
         // Already at 728, the maximum, neither step changes the position, so no further top is
         // written.
         h.ScrollLines(kBar, 1);
         h.ScrollPages(kBar, 1);
       },
       728, -728, {-728}},
  };
  for (const auto& c : cases) {
    const Scrolled state = AfterOpening(c.act);
    // Opening sets the range to 0 through 728, whatever is done afterwards.
    EXPECT_EQ(state.minimum, 0) << c.what;
    EXPECT_EQ(state.maximum, 728) << c.what;
    EXPECT_EQ(state.position, c.position) << c.what;
    EXPECT_EQ(state.top, c.top) << c.what;
    EXPECT_EQ(state.topsWritten, c.topsWritten) << c.what;
  }
}

// At the bottom, the group box's lower edge meets the scroll bar's.
TEST(HelpWindow, LastPositionBringsTheGroupBoxBottomToTheScrollBarBottom) {
  // A drag far past the end lands on the last position.
  const Scrolled state = AfterOpening([](ScriptedHost& h) { h.DragThumb(kBar, {10000}); });
  const ControlDefinition* panel = nullptr;
  const ControlDefinition* bar = nullptr;
  // Heights and tops come from HelpWindow's definition, found by name, since the state read holds
  // only the group box's top.
  for (const ControlDefinition& control : HelpWindow.controls) {
    if (control.name == kPanel.name) panel = &control;
    if (control.name == kBar.name) bar = &control;
  }
  ASSERT_TRUE(panel && bar);
  EXPECT_EQ(state.top + panel->height, bar->top + bar->height);
}

TEST(HelpWindow, OpensModallyFromMainWindowAndAfreshEachTime) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  host.Then([&] { host.Click(kHelp); });
  host.Then([&] {
    const auto* help = host.Window(HelpWindow);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->modal);
    EXPECT_TRUE(help->visible);
    // MainWindow stays disabled while HelpWindow is open, so the two clicks below count as ignored
    // and bring no message.
    EXPECT_FALSE(host.Window(MainWindow)->enabled);
    // MainWindow takes no click while HelpWindow is open.
    host.Click(kPlay);
    host.Click(kHelp);
    EXPECT_EQ(host.IgnoredInputs(), 2);
    EXPECT_TRUE(host.Messages().empty());
    // Three pages from position 1 reach 31, so the top is -31.
    host.ScrollPages(kBar, 3);
    EXPECT_EQ(host.Control(kPanel).top, -31);
    host.Escape(HelpWindow);
  });
  host.Then([&] {
    EXPECT_EQ(host.Window(HelpWindow), nullptr);
    EXPECT_TRUE(host.Window(MainWindow)->enabled);
    host.Click(kHelp);  // takes clicks again: HelpWindow opens anew
  });
  // The new HelpWindow starts over at position 1 with top 0, not where the last one was scrolled
  // to.
  host.Then([&] {
    EXPECT_EQ(host.Control(kBar).position, 1);
    EXPECT_EQ(host.Control(kBar).maximum, 728);
    EXPECT_EQ(host.Control(kPanel).top, 0);
    host.CloseBox(HelpWindow);
  });
  host.Then([&] { host.Click(kPlay); });  // empty address: its message
  host.Then([&] { host.DismissMessage(); });
  host.Then([&] { host.Escape(MainWindow); });
  EXPECT_EQ(host.Run(), 0);
  // Only the two clicks made under HelpWindow were ignored; the Play click after it closed was
  // taken and gave the one message.
  EXPECT_EQ(host.IgnoredInputs(), 2);
  EXPECT_EQ(host.Messages().size(), 1u);
}

}  // namespace
