// A host without a display, for tests. It builds windows from their
// definitions as state, runs the test's steps whenever a message loop (the
// main one, a modal window's or a message box's) waits for input, serves HTTP
// bodies from the test, and turns the end of the process into a return from
// Run() with the exit code.
//
// [X] the steps of loading a window (core/load_window.cpp keeps their order):
//     state from the definition, centred show, bring-to-front, the others
//     disabled while a modal window runs the test's steps
// [X] close box, Alt+F4 and Esc; message boxes that wait to be dismissed
// [X] edit text, selection, browser address, scroll range and position,
//     height and top by role; scroll bars moved by arrow, track and drag
// [X] HTTP read served by the test; open in browser recorded
// [X] declared DLL commands: libraries and system libraries export what the
//     test gives them (the system ShellExecuteA records each call, and so
//     does the skin engine's SkinH_AttachRes, which the program carries);
//     each resolution, call and unload journalled; a missing one is fatal
// [X] files: an in-memory file system the test seeds and inspects; writes
//     and attribute changes journalled
// [ ] pixels, fonts, colours: only a real window shows them
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/host.h"

class ScriptedHost : public Host {
 public:
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 1024;

  struct ControlState {
    const ControlDefinition* definition;
    std::string text;
    int selection = -1;
    int minimum = 0;  // scroll bars
    int maximum = 0;
    int position = 0;
    int top = 0;
    bool visible = true;
    std::vector<std::string> addresses;  // every address written, in order
    std::string requestedWindow;         // browser panes: the last window a page asked for
    std::vector<int> topsWritten;        // every top written, in order
  };
  struct WindowState {
    const WindowDefinition* definition;
    bool visible = false;
    bool enabled = true;
    bool modal = false;
    int left = 0;
    int top = 0;
    std::map<std::string, ControlState, std::less<>> controls;
  };

  // A file or directory of the in-memory file system, by its path with "\"
  // as "/". The program directory is there from the start, writable.
  struct FileState {
    bool directory = false;
    std::string bytes;
    std::int32_t attributes = 0;  // FileAttribute bits
    bool writable = true;         // directories: new files may be made in them
  };

  // The test's side: steps, and what a user does in them.
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Type(const ControlName& control, std::string_view text);
  void Pick(const ControlName& control, int index);
  void Click(const ControlName& control);
  // The page in a browser pane asks for a window on the user's click.
  void PageRequestsWindow(const ControlName& pane, std::string_view address);
  // Scroll bars: arrows (lines > 0 down), the track beside the thumb
  // (pages > 0 below it), and a drag reporting each position in turn.
  void ScrollLines(const ControlName& control, int lines);
  void ScrollPages(const ControlName& control, int pages);
  void DragThumb(const ControlName& control, const std::vector<int>& positions);
  void CloseBox(const WindowDefinition& window);
  void AltF4(const WindowDefinition& window);
  void Escape(const WindowDefinition& window);
  void DismissMessage();
  void Serve(std::function<std::optional<std::string>(const std::string& url)> server) {
    server_ = std::move(server);
  }
  void FailWindowCreation() { failWindowCreation_ = true; }
  void SeedFile(std::string_view path, std::string_view bytes, std::int32_t attributes = 0);
  void SeedDirectory(std::string_view path, bool writable = true);
  // What a library exports by name (SystemLibraries: what the system
  // libraries export). Each call of it is journalled as "call NAME".
  template <auto Function>
  void Export(std::string_view library, std::string_view function);
  // A machine where that library cannot be loaded.
  void RemoveLibrary(std::string_view library) { exports_.erase(std::string(library)); }

  ScriptedHost();

  // Starts the program through its entry routine; returns the exit code,
  // however the process ended.
  int Run();
  // The same through another entry routine: a test's own course.
  int Run(int (*entry)(Host& host));

  // What the program did.
  const WindowState* Window(const WindowDefinition& window) const;
  const ControlState& Control(const ControlName& control) const;
  const std::vector<std::string>& Journal() const { return journal_; }
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& FatalErrors() const { return fatalErrors_; }
  const std::vector<std::string>& HttpRequests() const { return httpRequests_; }
  const std::vector<std::string>& OpenedInBrowser() const { return opened_; }
  // What is at that path now; null when nothing is.
  const FileState* File(std::string_view path) const;
  // Every call of the system libraries' ShellExecuteA, as it came.
  struct ShellExecution {
    std::int32_t owner;
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    std::int32_t show;
    friend bool operator==(const ShellExecution&, const ShellExecution&) = default;
  };
  const std::vector<ShellExecution>& ShellExecutions() const { return shellExecutions_; }
  // The files of those with the verb "open", in order.
  std::vector<std::string> OpenedWithShell() const;
  // Every call of the engine's SkinH_AttachRes, as it came.
  struct SkinAttach {
    const unsigned char* data;
    std::int32_t length;
    std::string text;  // "(null)" for a null pointer
    std::int32_t arguments[3];
  };
  const std::vector<SkinAttach>& SkinAttaches() const { return skinAttaches_; }
  bool MessageShowing() const { return messageShowing_; }
  int IgnoredInputs() const { return ignoredInputs_; }

  // Host.
  void RunMessageLoop() override;
  [[noreturn]] void EndProcess(int exitCode) override;
  Text ProgramDirectory() override;
  void ShowMessage(const Text& message) override;
  Bytes HttpRead(const Text& url) override;
  void OpenInBrowser(const Text& url) override;
  bool FileExists(const Text& path) override;
  bool WriteFile(const Text& path, const Bytes& data) override;
  bool SetFileAttributes(const Text& path, std::int32_t attributes) override;

 protected:
  bool IsWindowOpen(const WindowDefinition& window) override { return OpenWindow(window) != nullptr; }
  void BringToFront(const WindowDefinition& window) override;
  bool BuildWindow(const WindowDefinition& window, bool modal) override;
  void ShowCentred(const WindowDefinition& window, bool modal) override;
  std::vector<const WindowDefinition*> DisableOtherWindows(const WindowDefinition& window) override;
  void EnableWindows(const std::vector<const WindowDefinition*>& windows) override;
  void RunModalLoop(const WindowDefinition& window) override;
  Text ReadControlText(const ControlName& control, TextProperty property) override;
  void WriteControlText(const ControlName& control, TextProperty property,
                        const Text& value) override;
  std::int32_t ReadControlInteger(const ControlName& control, IntegerProperty property) override;
  void WriteControlInteger(const ControlName& control, IntegerProperty property,
                           std::int32_t value) override;
  void InitialiseServices() override { journal_.push_back("initialise"); }
  void ShowFatalError(const Text& failure) override;
  DllAddress FindDllFunction(const Text& library, const Text& function) override;
  void UnloadDllLibraries() override;

 private:
  struct ProcessEnded {
    int exitCode;
  };

  // An exported function behind a stand-in of its own type that journals
  // each call first.
  template <auto Function>
  struct Journalled;
  template <typename Result, typename... Parameters, Result (*Function)(Parameters...)>
  struct Journalled<Function> {
    static Result Call(Parameters... arguments) {
      Current().JournalCall(reinterpret_cast<DllAddress>(&Call));
      return Function(arguments...);
    }
  };
  static ScriptedHost& Current() { return static_cast<ScriptedHost&>(TheHost()); }
  void AddExport(std::string_view library, std::string_view function, DllAddress address);
  void JournalCall(DllAddress called);
  static std::int32_t ShellExecuteA(std::int32_t owner, const char* verb, const char* file,
                                    const char* parameters, const char* directory,
                                    std::int32_t show);
  static std::int32_t SkinH_AttachRes(const unsigned char* data, std::int32_t length,
                                      const char* text, std::int32_t a, std::int32_t b,
                                      std::int32_t c);

  // Disables every shown, enabled window but `except` (all of them for none),
  // as a modal window or a message box does; returns them.
  std::vector<const WindowDefinition*> DisableAllBut(const WindowState* except);
  void RunLoopUntil(const std::function<bool()>& done);
  WindowState* OpenWindow(const WindowDefinition& window);
  ControlState& ControlOf(const ControlName& control);
  ControlState* ReachableScrollBar(const ControlName& control);
  // The range runs from the smaller end to the larger, whichever was written.
  static int WithinRange(const ControlState& bar, int position);
  // Clamped to the range; a new position fires the position-changed event.
  void MoveThumb(ControlState& bar, int target);
  // The user reaches only a visible, enabled window (a modal window or a
  // message box disables the others), and only its visible controls.
  bool Reachable(const WindowDefinition& window) const;
  void Destroy(const WindowDefinition& window, const char* how);

  std::deque<std::function<void()>> steps_;
  std::vector<std::unique_ptr<WindowState>> windows_;  // open windows, in load order
  std::function<std::optional<std::string>(const std::string&)> server_;
  std::vector<std::string> journal_;
  std::vector<std::string> messages_;
  std::vector<std::string> fatalErrors_;
  std::vector<std::string> httpRequests_;
  std::vector<std::string> opened_;
  std::vector<ShellExecution> shellExecutions_;
  std::vector<SkinAttach> skinAttaches_;
  std::map<std::string, FileState, std::less<>> files_;
  // Library ("" for the system libraries) to function name to address.
  std::map<std::string, std::map<std::string, DllAddress, std::less<>>, std::less<>> exports_;
  std::map<DllAddress, std::string> exportNames_;  // for the journal
  std::vector<std::string> loadedLibraries_;       // in load order
  bool messageShowing_ = false;
  bool failWindowCreation_ = false;
  int ignoredInputs_ = 0;
};

template <auto Function>
void ScriptedHost::Export(std::string_view library, std::string_view function) {
  AddExport(library, function, reinterpret_cast<DllAddress>(&Journalled<Function>::Call));
}
