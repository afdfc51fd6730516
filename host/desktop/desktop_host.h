// The Linux desktop host: wxWidgets 3.2 on GTK 3, wxWebView on WebKitGTK,
// libcurl for the HTTP read, xdg-open for the shell's "open".
//
// [X] windows and controls from definitions at their exact pixel places, the
//     outer size kept whatever frame the window manager adds; group boxes
//     carry their controls; stacking as the definition lists it, labels and
//     pictures included; no window maximises
// [X] picture boxes: JPEG pictures decoded with libjpeg, at natural size
//     from the corner or stretched; one that fails leaves its box empty
// [X] windows that drag anywhere: by background, group box and pictures
// [X] fonts of a character height (the em), one-line borders of edit boxes
// [X] pages in the browser pane may start media with sound, and keep nothing
//     on disk; see browser_pane.h for the rest of what the pane does for them
// [X] drop-down lists open below their box, down to the definition's drop-down height
// [X] the steps of loading a window (core/load_window.cpp keeps their order):
//     build hidden, show centred on the primary monitor, bring to the front,
//     disable and enable the others, a nested loop for a modal window
// [X] close box, Alt+F4 (the window manager's), Esc where the definition says,
//     also with no control focused
// [X] a modal window takes the keyboard and stays in front of those it disables
// [X] message box, fatal error box, exit routines, end of the process
// [X] GBK texts converted at the toolkit boundary only
// [X] declared DLL commands: dlopen from the program directory, then the
//     system's search; without a library, the host's shell layer
//     (ShellExecuteA "open" runs xdg-open); unloaded after the exit routines
// [X] file services: exists, write, attributes (read-only as the write bits;
//     hidden, system, archive in user.DOSATTRIB where the file system keeps
//     it); paths from GBK to UTF-8 with "\" as "/"
// [ ] no maximise button: openbox and some other window managers still draw
//     one on a window of fixed size (it does nothing)
// [ ] forms a page posts to a new window (target="_blank") go nowhere; links
//     that ask for one open in the default browser
// [ ] video decoded by software decoders only; without a GPU, WebKitGTK
//     composites every frame through software OpenGL (costly at 1080p)
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/host.h"
#include "core/loaded_libraries.h"
#include "host/desktop/window_builder.h"

class wxGUIEventLoop;

class DesktopHost final : public Host {
 public:
  DesktopHost();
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
  struct OpenWindow {
    BuiltWindow built;
    wxGUIEventLoop* modalLoop = nullptr;  // set while a modal load waits for it
  };

  void Forget(const WindowDefinition& window);
  template <typename Control>
  Control& Find(const ControlName& control);

  std::map<const WindowDefinition*, OpenWindow> open_;
  LoadedLibraries libraries_;
};
