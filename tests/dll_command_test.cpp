// Declared DLL commands through the scripted host: looked up at the first
// call only, kept for the rest of the process, unloaded after the exit
// routines; a library or function that is missing is fatal. And
// OpenWithShell, the application's one command of the system libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/dll_command.h"
#include "core/host.h"
#include "notice/open_with_shell.h"
#include "tests/notice_documents.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

std::int32_t Answer() { return 2501; }
// A text arrives as its zero-terminated bytes, an integer by value.
std::int32_t LengthPlus(const char* text, std::int32_t add) {
  return static_cast<std::int32_t>(std::strlen(text)) + add;
}

const DllCommand<std::int32_t()> kAnswer{"Engine.dll", "Answer"};
const DllCommand<std::int32_t(const Text&, std::int32_t)> kLengthPlus{"Engine.dll", "LengthPlus"};
const DllCommand<std::int32_t()> kMissingLibrary{"Absent.dll", "Answer"};
const DllCommand<std::int32_t()> kMissingFunction{"Engine.dll", "Question"};
const DllCommand<std::int32_t()> kMissingSystemFunction{SystemLibraries, "ShellExecuteW"};

// Each run of the exit routine notes the journal's last entry then: no
// library may have been unloaded yet.
const ScriptedHost* running = nullptr;
std::vector<std::string> exitRoutineRuns;
void ExitRoutine() { exitRoutineRuns.push_back(running->Journal().back()); }

long Count(const std::vector<std::string>& journal, const std::string& entry) {
  return std::count(journal.begin(), journal.end(), entry);
}

TEST(DllCommand, LookedUpAtItsFirstCallOnlyAndUnloadedAfterTheExitRoutines) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  running = &host;
  host.Export<Answer>("Engine.dll", "Answer");
  host.Export<LengthPlus>("Engine.dll", "LengthPlus");
  host.Then([&] {
    TheHost().RegisterExitRoutine(ExitRoutine);
    EXPECT_EQ(Count(host.Journal(), "resolve Engine.dll Answer"), 0);  // declared, not yet called
    EXPECT_EQ(kAnswer(), 2501);
    EXPECT_EQ(kAnswer(), 2501);
    EXPECT_EQ(kLengthPlus("视频"_t, 10), 14);  // GBK: two bytes a character
    EXPECT_EQ(kLengthPlus(Text(), 3), 3);      // the absent text arrives as ""
    host.Escape(MainWindow);
  });
  exitRoutineRuns.clear();
  EXPECT_EQ(host.Run(), 0);
  // After the start's own (the skin engine's, loaded first and so unloaded
  // last).
  const auto shown = std::find(host.Journal().begin(), host.Journal().end(), "shown Varnelo");
  ASSERT_NE(shown, host.Journal().end());
  const std::vector<std::string> journal(shown + 1, host.Journal().end());
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "resolve Engine.dll Answer", "call Answer", "call Answer",
                         "resolve Engine.dll LengthPlus", "call LengthPlus", "call LengthPlus",
                         "escape Varnelo", "exit routines", "unload Engine.dll",
                         "unload SkinH_EL.dll", "end 0"}));
  EXPECT_EQ(exitRoutineRuns, (std::vector<std::string>{"exit routines"}));
}

TEST(DllCommand, EachProcessLooksItsCommandsUpAfresh) {
  for (int run = 0; run < 2; ++run) {
    ScriptedHost host;
    ServeCurrentNotice(host);
    host.Export<Answer>("Engine.dll", "Answer");
    host.Then([&] {
      EXPECT_EQ(kAnswer(), 2501);
      host.Escape(MainWindow);
    });
    EXPECT_EQ(host.Run(), 0);
    EXPECT_EQ(Count(host.Journal(), "resolve Engine.dll Answer"), 1) << "run " << run;
  }
}

TEST(DllCommand, MissingLibraryOrFunctionIsFatalNamingBoth) {
  const struct {
    const DllCommand<std::int32_t()>& command;
    std::string library;  // as the error names it
    std::string function;
    std::vector<std::string> unloaded;
  } cases[] = {
      {kMissingLibrary, "Absent.dll", "Answer", {}},
      {kMissingFunction, "Engine.dll", "Question", {"unload Engine.dll"}},
      {kMissingSystemFunction, "系统库", "ShellExecuteW", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library + " " + c.function);
    ScriptedHost host;
    ServeCurrentNotice(host);
    running = &host;
    host.Export<Answer>("Engine.dll", "Answer");
    bool returned = false;
    host.Then([&] {
      TheHost().RegisterExitRoutine(ExitRoutine);
      c.command();
      returned = true;
    });
    exitRoutineRuns.clear();
    EXPECT_EQ(host.Run(), -1);
    EXPECT_FALSE(returned);
    ASSERT_EQ(host.FatalErrors().size(), 1u);
    const std::string& error = host.FatalErrors().front();
    EXPECT_NE(error.find(c.library), std::string::npos) << error;
    EXPECT_NE(error.find(c.function), std::string::npos) << error;
    EXPECT_EQ(exitRoutineRuns, (std::vector<std::string>{"exit routines"}));
    std::vector<std::string> ending{"fatal", "exit routines"};
    ending.insert(ending.end(), c.unloaded.begin(), c.unloaded.end());
    ending.push_back("unload SkinH_EL.dll");  // loaded at start
    ending.push_back("end -1");
    const std::vector<std::string> journal(host.Journal().end() - ending.size(),
                                           host.Journal().end());
    EXPECT_EQ(journal, ending);
  }
}

TEST(OpenWithShell, OpensTheTextWithTheShellsOpenVerbAndANormalWindow) {
  ScriptedHost host;
  ServeCurrentNotice(host);
  host.Then([&] {
    OpenWithShell("http://127.0.0.1:9/视频?a=1&b=2"_t);
    OpenWithShell(Text("http://other"));
    host.Escape(MainWindow);
  });
  EXPECT_EQ(host.Run(), 0);
  using Execution = ScriptedHost::ShellExecution;
  EXPECT_EQ(host.ShellExecutions(),
            (std::vector<Execution>{{0, "open", "http://127.0.0.1:9/视频?a=1&b=2", "", "", 1},
                                    {0, "open", "http://other", "", "", 1}}));
  EXPECT_EQ(host.OpenedWithShell(),
            (std::vector<std::string>{"http://127.0.0.1:9/视频?a=1&b=2", "http://other"}));
  EXPECT_TRUE(host.OpenedInBrowser().empty());  // a different host path
  EXPECT_EQ(Count(host.Journal(), "resolve ShellExecuteA"), 1);
  EXPECT_EQ(Count(host.Journal(), "call ShellExecuteA"), 2);
}

}  // namespace
