// Starting and ending the program: the start sequence, the prefixes, the
// ways MainWindow closes, the exit routines and the fatal start-up error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/build_settings.h"
#include "app/channel_prefixes.h"
#include "app/main_window.h"
#include "notice/update_window.h"
#include "skin/skin_catalogue.h"
#include "tests/allocation_log.h"
#include "tests/notice_documents.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

// Copies a Text's bytes into a std::string so gtest can compare and print them.
std::string S(const Text& text) { return std::string(text.View()); }

using CloseWay = void (ScriptedHost::*)(const WindowDefinition&);

TEST(Startup, RunsInOrderAndEachWayOfClosingEndsWithZero) {
  // Each way of closing runs in a fresh host, and the journal must match except for the line that
  // names the way.
  const struct {
    CloseWay close;
    const char* journalled;
  } ways[] = {{&ScriptedHost::CloseBox, "close box Varnelo"},
              {&ScriptedHost::AltF4, "alt+f4 Varnelo"},
              {&ScriptedHost::Escape, "escape Varnelo"}};
  for (const auto& way : ways) {
    ScriptedHost host;
    ServeCurrentNotice(host);
    host.Then([&] {
      const ScriptedHost::WindowState* window = host.Window(MainWindow);
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(window->visible);
      // The window is 800 by 703 and must be centred on the scripted screen.
      EXPECT_EQ(window->left, (ScriptedHost::kScreenWidth - 800) / 2);
      EXPECT_EQ(window->top, (ScriptedHost::kScreenHeight - 703) / 2);
      EXPECT_FALSE(host.Control(MainWindowControls::NoticeButton).visible);
      // At start the notice button is hidden and no channel is selected (-1).
      EXPECT_EQ(host.Control(MainWindowControls::ChannelList).selection, -1);
      (host.*way.close)(MainWindow);
    });
    EXPECT_EQ(host.Run(), 0);
    // The skin engine is written beside the program and attached before
    // anything else, and unloaded after the exit routines.
    const std::vector<std::string> expected{"initialise",
                                            "load Varnelo",
                                            "write /scripted/program\\SkinH_EL.dll",
                                            "attributes /scripted/program\\SkinH_EL.dll 2",
                                            "resolve SkinH_EL.dll SkinH_AttachRes",
                                            "call SkinH_AttachRes",
                                            "created Varnelo",
                                            "shown Varnelo",
                                            way.journalled,
                                            "exit routines",
                                            "unload SkinH_EL.dll",
                                            "end 0"};
    // The whole journal must match in order, so the engine is loaded and attached before the
    // window is created, and unloaded only after the exit routines.
    EXPECT_EQ(host.Journal(), expected);
    EXPECT_EQ(host.IgnoredInputs(), 0);
  }
}

TEST(Startup, SkinEightyEightIsAttachedBeforeTheNoticeIsRead) {
  // On the update course too: UpdateWindow is drawn in the skin.
  ScriptedHost host;
  std::vector<std::size_t> attachedAtRead;
  // Each time the notice is fetched, the handler records how many attaches have happened so far;
  // the first fetch must already see one. A notice naming version 3.0 and a download leads to
  // UpdateWindow, which the script then closes.
  host.Serve([&](const std::string&) -> std::optional<std::string> {
    attachedAtRead.push_back(host.SkinAttaches().size());
    return NoticeDocument("3.0", "http://example.com/b.exe");
  });
  host.Then([&] { host.CloseBox(UpdateWindow); });
  EXPECT_EQ(host.Run(), 0);
  ASSERT_FALSE(attachedAtRead.empty());
  EXPECT_EQ(attachedAtRead.front(), 1u);
  ASSERT_EQ(host.SkinAttaches().size(), 1u);
  // The single attach must pass the same data and length as the skin block of slot 88.
  EXPECT_EQ(host.SkinAttaches()[0].data, SkinBlockOfSlot(88)->Data());
  EXPECT_EQ(host.SkinAttaches()[0].length, SkinBlockOfSlot(88)->Length());
}

TEST(Startup, CreatedHandlerAssignsTheFivePrefixes) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  host.Then([&] {
    // Each prefix is built from a host macro fixed at build time, and is checked once the main
    // window is running.
    EXPECT_EQ(S(ChannelPrefix1), "https://" VARNELO_CHANNEL1_HOST "/webcloud/?v=");
    EXPECT_EQ(S(ChannelPrefix2), "http://" VARNELO_CHANNEL2_HOST "/index.php?url=");
    EXPECT_EQ(S(ChannelPrefix3), "http://" VARNELO_CHANNEL3_HOST "/video.php?url=");
    EXPECT_EQ(S(ChannelPrefix4), "http://" VARNELO_CHANNEL4_HOST "/video.php?url=");
    EXPECT_EQ(S(ChannelPrefix5), "http://" VARNELO_CHANNEL5_HOST "/Common/?url=");
    host.Escape(MainWindow);
  });
  EXPECT_EQ(host.Run(), 0);
}

TEST(Startup, ExitReleasesThePrefixesOnceInOrder) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  std::vector<const void*> held;
  host.Then([&] {
    // Owned values make each release visible as a freed block.
    Text* prefixes[] = {&ChannelPrefix1, &ChannelPrefix2, &ChannelPrefix3, &ChannelPrefix4,
                        &ChannelPrefix5};
    for (Text* prefix : prefixes) {
      *prefix = Text("owned " + std::to_string(held.size() + 1));
      held.push_back(prefix->CString());
    }
    allocation_log::Start();
    host.CloseBox(MainWindow);
  });
  const int exitCode = host.Run();
  allocation_log::Stop();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(allocation_log::Freed(), held);
}

TEST(Startup, WindowThatCannotBeCreatedIsFatal) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  host.FailWindowCreation();
  EXPECT_EQ(host.Run(), -1);
  EXPECT_EQ(host.FatalErrors(), std::vector<std::string>{"无法创建启动窗口。"});
  EXPECT_EQ(host.Window(MainWindow), nullptr);
  // Creation fails before the skin engine is written or loaded, so the journal has no engine
  // lines, yet the exit routines still run before the end with -1.
  const std::vector<std::string> expected{"initialise", "fatal", "exit routines", "end -1"};
  EXPECT_EQ(host.Journal(), expected);
}

TEST(Startup, MemoryThatCannotBeObtainedIsFatal) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  host.Then([] { OutOfMemory(); });
  EXPECT_EQ(host.Run(), -1);
  EXPECT_EQ(host.FatalErrors(), std::vector<std::string>{"内存不足，无法继续运行。"});
  // Only the last four entries are checked; here the engine is already loaded, so its unload falls
  // between the exit routines and the end.
  const std::vector<std::string> tail(host.Journal().end() - 4, host.Journal().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"fatal", "exit routines", "unload SkinH_EL.dll",
                                            "end -1"}));
}

// Shared by both ExitRoutines tests and set to zero before each use.
int runs = 0;
void CountRun() { ++runs; }
void EndInsideRoutine() { TheHost().EndProcess(3); }

TEST(ExitRoutines, EachRunsOnceInRegistrationOrder) {
  // Static, so the capture-less lambdas can reach it.
  static std::string order;
  order.clear();  // the same test may run again in this process
  ExitRoutines routines;
  routines.Register([] { order += "a"; });
  routines.Register([] { order += "b"; });
  routines.Register(CountRun);
  routines.Register(CountRun);  // kept once
  runs = 0;
  routines.RunAll();
  routines.RunAll();
  EXPECT_EQ(order, "ab");
  // The second RunAll adds nothing, and the function registered twice ran once.
  EXPECT_EQ(runs, 1);
}

TEST(ExitRoutines, EndingTheProcessInsideOneRunsNoneTwice) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  runs = 0;
  host.RegisterExitRoutine(EndInsideRoutine);
  host.RegisterExitRoutine(CountRun);
  host.Then([&] { host.Escape(MainWindow); });
  // The first end (0) is interrupted by the routine's own end (3); the
  // routine after it still runs once.
  EXPECT_EQ(host.Run(), 3);
  EXPECT_EQ(runs, 1);
}

}  // namespace
