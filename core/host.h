// The host interface: everything outside the process goes through here.
// One user-interface thread; every call is synchronous except the browser
// pane's loading. Handlers reach the host through TheHost().
//
// The rules that are the application's, not a platform's, are kept here
// once: how a window loads, which control has which property, what is
// fatal. A host supplies the small steps they call (the protected part).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/control_properties.h"
#include "core/dll_command.h"
#include "core/exit_routines.h"
#include "core/text.h"
#include "core/window_definition.h"

// File attributes as the application writes them; other bits take no effect.
namespace FileAttribute {
inline constexpr std::int32_t ReadOnly = 1;
inline constexpr std::int32_t Hidden = 2;
inline constexpr std::int32_t System = 4;
inline constexpr std::int32_t Archive = 32;
}  // namespace FileAttribute

class Host {
 public:
  virtual ~Host();

  // Process.
  // Makes this the host that handlers reach and the program directory the
  // current directory. Nothing of the application runs before it.
  void Initialise();
  void RegisterExitRoutine(Handler routine) { exitRoutines_.Register(routine); }
  // As LoadWindow, not modal; a window that cannot be created is fatal.
  void LoadStartupWindow(const WindowDefinition& window);
  // Returns once no window of the application is left.
  virtual void RunMessageLoop() = 0;
  // Runs the exit routines and ends the process with that code.
  [[noreturn]] virtual void EndProcess(int exitCode) = 0;
  // Directory of the executable, without a trailing separator.
  virtual Text ProgramDirectory() = 0;

  // Windows. A window already open is only brought to the front; otherwise it
  // is built, its created event runs while it is hidden, then it is shown
  // centred. Modal: the other windows are disabled and the call returns once
  // this window has been closed.
  void LoadWindow(const WindowDefinition& window, bool modal);
  // A control of an open window, by a property it has in that direction
  // (control_properties.h); anything else is fatal.
  Text ReadText(const ControlName& control, TextProperty property);
  void WriteText(const ControlName& control, TextProperty property, const Text& value);
  std::int32_t ReadInteger(const ControlName& control, IntegerProperty property);
  void WriteInteger(const ControlName& control, IntegerProperty property, std::int32_t value);

  // HostTexts::MessageCaption, OK only, no icon, no owner; the application's
  // windows take no input until it is dismissed.
  virtual void ShowMessage(const Text& message) = 0;
  // One GET of a whole document; absent when nothing arrived.
  virtual Bytes HttpRead(const Text& url) = 0;
  // The shell's "open" on the address; the outcome is not examined.
  virtual void OpenInBrowser(const Text& url) = 0;

  // Files. Paths are GBK texts joined with backslashes, as on the program's
  // original platform; each host maps them to its own file system.
  // True when a file or directory of that name exists, hidden ones included.
  virtual bool FileExists(const Text& path) = 0;
  // Creates the file or empties the one there, writes all of `data` and
  // closes it; false on any failure.
  virtual bool WriteFile(const Text& path, const Bytes& data) = 0;
  // Replaces the file's attributes by `attributes` (FileAttribute bits).
  virtual bool SetFileAttributes(const Text& path, std::int32_t attributes) = 0;

  // A failure the program cannot go on from: an error box naming it, then
  // exit code -1 with the exit routines run.
  [[noreturn]] void Fatal(const Text& failure);

  // Declared DLL commands: the address of the command's function, looked up
  // at the command's first call in this process and kept from then on. A
  // library or function that cannot be found is fatal.
  DllAddress DllCommandAddress(const DllFunction& command);

 protected:
  // Steps of loading a window, in the order LoadWindow takes them.
  virtual bool IsWindowOpen(const WindowDefinition& window) = 0;
  virtual void BringToFront(const WindowDefinition& window) = 0;
  // Builds the window and its controls, hidden; false when the platform
  // cannot. Closing it later (by the user or the program) forgets it.
  virtual bool BuildWindow(const WindowDefinition& window, bool modal) = 0;
  // Centred on the primary screen, at the definition's outer size; a modal
  // window also takes the keyboard.
  virtual void ShowCentred(const WindowDefinition& window, bool modal) = 0;
  // Disables every open, shown and enabled window but that one and returns
  // them; EnableWindows enables again those of them still open.
  virtual std::vector<const WindowDefinition*> DisableOtherWindows(
      const WindowDefinition& window) = 0;
  virtual void EnableWindows(const std::vector<const WindowDefinition*>& windows) = 0;
  // Handles events until that window has been closed.
  virtual void RunModalLoop(const WindowDefinition& window) = 0;

  // Properties of a control whose window is open and that has the property in
  // that direction: LoadWindow and the property rules have made sure of both.
  virtual Text ReadControlText(const ControlName& control, TextProperty property) = 0;
  virtual void WriteControlText(const ControlName& control, TextProperty property,
                                const Text& value) = 0;
  virtual std::int32_t ReadControlInteger(const ControlName& control,
                                          IntegerProperty property) = 0;
  virtual void WriteControlInteger(const ControlName& control, IntegerProperty property,
                                   std::int32_t value) = 0;

  virtual void InitialiseServices() = 0;
  virtual void ShowFatalError(const Text& failure) = 0;
  void RunExitRoutines() { exitRoutines_.RunAll(); }
  // The function in that library (empty: the system libraries), loading the
  // library when it is not loaded yet; null when either cannot be found.
  virtual DllAddress FindDllFunction(const Text& library, const Text& function) = 0;
  // Forgets every command's address and unloads the libraries loaded for
  // them. Ending the process calls it after the exit routines have run.
  void UnloadDllCommands();
  virtual void UnloadDllLibraries() = 0;

 private:
  // false when the window could not be created.
  bool Load(const WindowDefinition& window, bool modal);
  // Fatal unless the control's window is open and the control has the
  // property in that direction.
  void CheckAccess(const ControlName& control, bool thisWay, bool otherWay, Access access);
  template <typename Property>
  void CheckAccess(const ControlName& control, Property property, Access access);

  ExitRoutines exitRoutines_;
  std::map<const DllFunction*, DllAddress> dllCommands_;  // resolved, by declaration
  bool reportingFatal_ = false;
};

// The host the entry routine initialised.
Host& TheHost();

// Memory that cannot be obtained: the host's fatal error; aborts when no host
// has been initialised yet.
[[noreturn]] void OutOfMemory();
// A declared command's function took more or fewer arguments off the stack
// than the command pushed: the host's fatal error.
[[noreturn]] void UnbalancedDllCommand(const DllFunction& command);
// A handler reached for a control its window's definition does not have, or
// not of the kind it has: the host's fatal error.
[[noreturn]] void NoSuchControl(const ControlName& control);
