// The version check at start: every course through the notice reads, the
// fallback site and UpdateWindow, and what the program never does on them.
#include "notice/check_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/channel_prefixes.h"
#include "app/main_window.h"
#include "notice/notice.h"
#include "notice/notice_settings.h"
#include "notice/update_window.h"
#include "tests/notice_documents.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

using Answers = std::vector<std::optional<std::string>>;

// Collects what one start of the program did. The fields are filled partly inside the Then
// callback, while a window is up, and the rest after Run returns.
struct Course {
  int exitCode = -2;
  bool mainWindowShown = false;
  bool prefixesAssigned = false;
  bool updateWindowShown = false;
  std::string addressShown;
  int reads = 0;
  std::vector<std::string> shellOpened;
  std::vector<std::string> browserOpened;
  // This counts journal entries that read exactly "exit routines". Every course expects one,
  // whichever window closed the program.
  long exitRoutineRuns = 0;
};

// Starts the program against these answers of the notice server; closes
// whatever window it shows, the way the user would.
Course Start(const Answers& answers) {
  ScriptedHost host;
  // The cases count on the last answer serving every further read. For example, a single nullopt
  // covers both reads of the check as well as UpdateWindow's own read.
  ServeNotices(host, answers);
  Course course;
  // The callback records which window is visible and then closes it as the user would, so the
  // program goes on to finish and Run can return its exit code.
  host.Then([&] {
    const ScriptedHost::WindowState* main = host.Window(MainWindow);
    const ScriptedHost::WindowState* update = host.Window(UpdateWindow);
    course.mainWindowShown = main != nullptr && main->visible;
    // A non-empty ChannelPrefix2 is the sign that the program went on past the check into its
    // normal start.
    course.prefixesAssigned = !ChannelPrefix2.IsEmpty();
    course.updateWindowShown = update != nullptr && update->visible;
    if (course.updateWindowShown) {
      // The address is read before CloseBox, while the update window's edit box still holds what
      // UpdateWindowCreated wrote into it.
      course.addressShown = host.Control(UpdateWindowControls::AddressBox).text;
      host.CloseBox(UpdateWindow);
    } else {
      host.Escape(MainWindow);
    }
  });
  course.exitCode = host.Run();
  course.reads = NoticeReads(host);
  course.shellOpened = host.OpenedWithShell();
  course.browserOpened = host.OpenedInBrowser();
  course.exitRoutineRuns = std::count(host.Journal().begin(), host.Journal().end(), "exit routines");
  return course;
}

// A u8 literal is a char8_t array; viewing it as char keeps the same UTF-8 bytes in a std::string.
// The check does not recognise its markers in that encoding, so the UTF-8 case falls back.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(CheckNotice, EveryCourseOfTheReads) {
  const std::string current = NoticeDocument("2.5", "http://example.com/a.exe");
  const std::string newer = NoticeDocument("3.0", "http://example.com/b.exe");
  const std::string emptyField = NoticeDocument("", "http://example.com/c.exe");
  const struct {
    const char* what;
    Answers answers;
    int checkReads;  // the check's own; UpdateWindow reads once more
    bool fallback;
    bool updates;
  } cases[] = {
      {"current version", {current}, 1, false, false},
      {"other version", {newer}, 1, false, true},
      {"first read fails, second current", {std::nullopt, current}, 2, false, false},
      {"first read empty, second other", {"", newer}, 2, false, true},
      {"both reads fail", {std::nullopt}, 2, true, true},
      {"empty version field twice", {emptyField}, 2, true, true},
      {"no end marker", {"【dez开始】2.5"}, 2, true, true},
      {"version with a blank", {NoticeDocument("2.5 ", "x")}, 1, false, true},
      {"version with a line end", {NoticeDocument("2.5\r\n", "x")}, 1, false, true},
      {"V2.5", {NoticeDocument("V2.5", "x")}, 1, false, true},
      {"2.50", {NoticeDocument("2.50", "x")}, 1, false, true},
      {"UTF-8 notice", {Utf8(u8"【dez开始】2.5【dez结束】http://x/【dez地址】")}, 2, true, true},
      {"NUL before the markers", {std::string("公告\0", 5) + current}, 2, true, true},
      {"end marker first", {"【dez结束】http://x/【dez地址】【dez开始】2.5【dez结束】"}, 1, false, false},
      {"current version, no address", {"【dez开始】2.5【dez结束】"}, 1, false, false},
  };
  // Versions are compared as text without trimming, which is why "2.5 ", "V2.5" and "2.50" all
  // count as newer. The "end marker first" case is still current, because the version is searched
  // for after the start marker.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Course course = Start(c.answers);
    EXPECT_EQ(course.exitCode, 0);
    // For "both reads fail", this is 2 reads by the check plus 1 by UpdateWindow, so 3 in all.
    EXPECT_EQ(course.reads, c.checkReads + (c.updates ? 1 : 0));
    EXPECT_EQ(course.shellOpened,
              c.fallback ? std::vector<std::string>{std::string(FallbackPageUrl.View())}
                         : std::vector<std::string>{});
    EXPECT_EQ(course.updateWindowShown, c.updates);
    // On the update course the program goes no further than UpdateWindow.
    EXPECT_EQ(course.mainWindowShown, !c.updates);
    EXPECT_EQ(course.prefixesAssigned, !c.updates);
    // CloseBox is not the download button, so DownloadClicked never runs and no address reaches
    // the browser.
    EXPECT_TRUE(course.browserOpened.empty()) << "closing UpdateWindow opens nothing";
    EXPECT_EQ(course.exitRoutineRuns, 1);
  }
}

TEST(CheckNotice, UpdateWindowShowsTheAddressAfterTheFirstEndMarker) {
  const Course course =
      Start({"【dez结束】http://first/a b.exe【dez地址】【dez开始】3.0【dez结束】http://second/【dez地址】"});
  EXPECT_TRUE(course.updateWindowShown);
  EXPECT_EQ(course.addressShown, "http://first/a b.exe");
}

TEST(CheckNotice, AddressesAreThisBuildsOwn) {
  // The addresses and version come from build-time macros, so this test ties the program's
  // constants to the build configuration.
  EXPECT_EQ(NoticeUrl.View(), "http://" VARNELO_NOTICE_HOST "/rodizareda1.txt");
  EXPECT_EQ(FallbackPageUrl.View(), "http://" VARNELO_FALLBACK_HOST);
  EXPECT_EQ(CurrentVersion.View(), VARNELO_PROJECT_VERSION);
}

TEST(CheckNotice, HiddenButtonThreeRunsTheCheck) {
  const auto button = std::find_if(MainWindow.controls.begin(), MainWindow.controls.end(),
                                   [](const ControlDefinition& c) { return c.name == MainWindowControls::NoticeButton.name; });
  ASSERT_NE(button, MainWindow.controls.end());
  // The button stays hidden, so only code that sends it a click, not the user, can start the check
  // again.
  EXPECT_FALSE(button->visible);
  EXPECT_EQ(button->onClicked, &CheckNotice);
}

}  // namespace
