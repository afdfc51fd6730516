// The Windows host: the Win32 API's own windows and controls, WinINet for the
// HTTP read, the shell's ShellExecuteA, LoadLibrary for declared commands,
// the WebBrowser control for the browser pane.
//
// [X] windows and controls from definitions at their exact places, outer
//     sizes as given, stacking as listed; no maximise box
// [X] the steps of loading a window (core/load_window.cpp keeps their
//     order): build hidden, show centred on the primary screen (integer
//     division of the free space), bring to the front, disable and enable
//     the others, a nested loop for a modal window
// [X] close box, Alt+F4 (the system's), Esc where the definition says
// [X] transparent labels in the definition's colour and font (a font's
//     character height is a negative lfHeight, exactly the definitions'
//     meaning), read-only edit boxes with a line border, drop-down lists
//     with their drop-down height, scroll bars reporting every position
//     while the thumb is dragged, group boxes that carry their controls
// [X] windows that drag anywhere through the window manager's own move
//     (WM_NCHITTEST): background, group boxes, pictures; not labels
// [X] the task-modal message box (no icon), the fatal error box (error
//     icon), exit routines, the end of the process
// [X] texts from GBK to UTF-16 with code page 936 named, whatever the
//     system's language
// [X] HTTP read on WinINet: one GET, HTTP/1.0, the notice's user agent and
//     headers, direct, never from or into a cache, redirects followed
// [X] declared DLL commands: LoadLibrary from the program directory, then
//     the system's search; the system libraries for commands without one;
//     unloaded after the exit routines
// [X] file services: exists, write, the native attributes
// [X] picture boxes: JPEG pictures decoded with libjpeg-turbo, at natural
//     size from the corner or stretched; one that fails leaves its box empty
// [X] in the i686 build, the check that a declared command left the stack
//     as it found it (checked_call.cpp): built and inspected, never run here
// [X] the browser pane: the system's WebBrowser control in place in the
//     pane's window (host/win32/pane/), at its size, ended with it;
//     an address written starts loading and returns at once; nothing in the
//     registry, so Windows keeps the control in IE 7 document mode
// [X] a page's new window refused, its address kept as RequestedWindow and
//     the pane's handler run from the message loop
// [ ] the browser pane's keys within a page (Tab, the control's
//     accelerators): the message loop does not hand them to the control
// [ ] the browser pane's page under Wine: it asks for the page but, with no
//     browser engine (Gecko) installed, shows nothing and so no page can ask
//     for a window there
// [ ] windows without a taskbar button
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/host.h"
#include "core/loaded_libraries.h"
#include "host/win32/window_builder.h"

class Win32Host final : public Host {
 public:
  Win32Host();
  void RunMessageLoop() override;
  [[noreturn]] void EndProcess(int exitCode) override;
  Text ProgramDirectory() override;
  void ShowMessage(const Text& message) override;
  Bytes HttpRead(const Text& url) override;
  void OpenInBrowser(const Text& url) override;
  bool FileExists(const Text& path) override;
  bool WriteFile(const Text& path, const Bytes& data) override;
  bool SetFileAttributes(const Text& path, std::int32_t attributes) override;

  // A window of ours has been destroyed.
  void Forget(HWND frame);

 protected:
  bool IsWindowOpen(const WindowDefinition& window) override { return open_.contains(&window); }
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
  void InitialiseServices() override;
  void ShowFatalError(const Text& failure) override;
  DllAddress FindDllFunction(const Text& library, const Text& function) override;
  void UnloadDllLibraries() override;

 private:
  // One message: false once WM_QUIT has come.
  bool Dispatch();
  HWND Find(const ControlName& control);

  std::map<const WindowDefinition*, std::unique_ptr<BuiltWindow>> open_;
  LoadedLibraries libraries_;
};
