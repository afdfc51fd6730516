// The host interface: everything outside the process goes through here.
// One user-interface thread; every call is synchronous except the browser
// pane's loading. Handlers reach the host through TheHost().
#pragma once

#include <cstdint>
#include <map>

#include "core/dll_command.h"
#include "core/exit_routines.h"
#include "core/text.h"
#include "core/window_definition.h"

enum class TextProperty {
  Text,     // edit box: what it shows (read: absent when empty)
  Address,  // browser pane, write only: starts loading and returns at once
  // Browser pane, read only: the address of the window a page last asked
  // for on the user's click; absent before any.
  RequestedWindow,
};

// File attributes as the application writes them; other bits take no effect.
namespace FileAttribute {
inline constexpr std::int32_t ReadOnly = 1;
inline constexpr std::int32_t Hidden = 2;
inline constexpr std::int32_t System = 4;
inline constexpr std::int32_t Archive = 32;
}  // namespace FileAttribute

enum class IntegerProperty {
  CurrentSelection,  // drop-down list, read: 0-based, -1 when none
  Minimum,           // scroll bar, write: the range changes, the position stays
  Maximum,           // scroll bar, write: likewise
  Position,          // scroll bar, read
  Height,            // any control, read: outer height
  Top,               // any control, write: moves it, left and size unchanged
};

class Host {
 public:
  virtual ~Host();

  // Process.
  // Makes this the host that handlers reach and the program directory the
  // current directory. Nothing of the application runs before it.
  void Initialise();
  void RegisterExitRoutine(Handler routine) { exitRoutines_.Register(routine); }
  virtual void LoadStartupWindow(const WindowDefinition& window) = 0;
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
  virtual void LoadWindow(const WindowDefinition& window, bool modal) = 0;
  virtual Text ReadText(const ControlName& control, TextProperty property) = 0;
  virtual void WriteText(const ControlName& control, TextProperty property, const Text& value) = 0;
  virtual std::int32_t ReadInteger(const ControlName& control, IntegerProperty property) = 0;
  virtual void WriteInteger(const ControlName& control, IntegerProperty property,
                            std::int32_t value) = 0;

  // Caption "信息：", OK only, no icon, no owner; the application's windows
  // take no input until it is dismissed.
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
  ExitRoutines exitRoutines_;
  std::map<const DllFunction*, DllAddress> dllCommands_;  // resolved, by declaration
  bool reportingFatal_ = false;
};

// The host the entry routine initialised.
Host& TheHost();

// Memory that cannot be obtained: the host's fatal error; aborts when no host
// has been initialised yet.
[[noreturn]] void OutOfMemory();
// The start-up window cannot be created: the host's fatal error.
[[noreturn]] void StartupWindowFailed();
