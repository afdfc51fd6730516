/*
 * Win32Host carries the application's host services on Windows. open_ maps each WindowDefinition
 * to its BuiltWindow: BuildWindow adds the entry, the frame's destroyed callback removes it
 * through Forget, and both message loops run while their windows remain in it. Control access
 * looks up the window, then the control's name, through Find; a browser pane's properties go on to
 * the PaneControl held in the window's panes. InitialiseServices registers the window classes and
 * initialises OLE on this thread for the panes' engine. Files, HTTP and DLL functions pass through
 * to their own modules.
 */
#include "host/win32/win32_host.h"

#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <new>
#include <string>

#include "core/host_texts.h"
#include "host/win32/file_services.h"
#include "host/win32/http_read.h"
#include "host/win32/wide_text.h"

namespace {

// The buffer doubles while the module path fills it completely. A failure gives ".", and the
// directory ends before the last slash or backslash: C:\App\prog.exe gives C:\App.
std::wstring ExecutableDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: a longer path
  }
  return path.substr(0, path.find_last_of(L"\\/"));
}

// One extra character for the terminator; the string is cut to the count actually copied, 0 on
// failure.
std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The system libraries a command without a library of its own may name.
constexpr const wchar_t* kSystemLibraries[] = {L"shell32.dll", L"user32.dll", L"kernel32.dll"};

// Beside the program, the name is joined to the executable's directory with a backslash; otherwise
// the bare name goes through the system's own search.
void* LoadLibraryNamed(std::string_view name, bool besideProgram) {
  const std::wstring file = WideFromGbk(name);
  return LoadLibraryW((besideProgram ? ExecutableDirectory() + L"\\" + file : file).c_str());
}

}  // namespace

// libraries_ reaches the system only through these three: LoadLibraryNamed, GetProcAddress and
// FreeLibrary.
Win32Host::Win32Host()
    : libraries_({.load = LoadLibraryNamed,
                  .find = [](void* library, const char* function) {
                    return reinterpret_cast<DllAddress>(
                        GetProcAddress(static_cast<HMODULE>(library), function));
                  },
                  .unload = [](void* library) { FreeLibrary(static_cast<HMODULE>(library)); }}) {}

void Win32Host::InitialiseServices() {
  // A failing operator new calls OutOfMemory first.
  std::set_new_handler([] { OutOfMemory(); });
  // Should this fail, paths built from the program directory still work.
  SetCurrentDirectoryW(ExecutableDirectory().c_str());
  RegisterWindowClasses();
  OleInitialize(nullptr);  // the browser pane's control; its thread is this one
}

Text Win32Host::ProgramDirectory() { return Text(GbkFromWide(ExecutableDirectory())); }

// False on WM_QUIT (0) or an error (-1), which ends whichever loop called it.
bool Win32Host::Dispatch() {
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
  // Esc closes a window whose definition says so, wherever its keyboard is.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    HWND frame = GetAncestor(message.hwnd, GA_ROOT);
    // The frame is the root of the window holding the keyboard, so Esc works from any child
    // control. The key is swallowed and never reaches the control.
    if (const BuiltWindow* built = BuiltWindowOf(frame); built && built->definition->escapeCloses) {
      PostMessageW(frame, WM_CLOSE, 0, 0);
      return true;
    }
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void Win32Host::RunMessageLoop() {
  while (!open_.empty() && Dispatch()) {
  }
}

void Win32Host::EndProcess(int exitCode) {
  RunExitRoutines();
  UnloadDllCommands();
  ExitProcess(static_cast<UINT>(exitCode));
}

void Win32Host::BringToFront(const WindowDefinition& window) {
  // at() throws std::out_of_range for a window not built.
  HWND frame = open_.at(&window)->frame;
  BringWindowToTop(frame);
  SetForegroundWindow(frame);
}

bool Win32Host::BuildWindow(const WindowDefinition& window, bool) {
  std::unique_ptr<BuiltWindow> built = ::BuildWindow(window);
  if (!built) return false;
  // Keyed by frame, so the entry leaves open_ when that frame is destroyed.
  built->destroyed = [this, frame = built->frame] { Forget(frame); };
  open_.emplace(&window, std::move(built));
  return true;
}

void Win32Host::Forget(HWND frame) {
  std::erase_if(open_, [frame](const auto& open) { return open.second->frame == frame; });
}

void Win32Host::ShowCentred(const WindowDefinition& window, bool modal) {
  HWND frame = open_.at(&window)->frame;
  // The primary screen's free space, halved by integer division.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - window.width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - window.height) / 2;
  SetWindowPos(frame, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(frame, SW_SHOW);
  // Not user32's UpdateWindow: linking it would clash with the application's
  // window of that name (a global variable's symbol is its bare name).
  RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (modal) SetForegroundWindow(frame);
}

// Only visible, enabled windows other than this one are disabled and returned, so EnableWindows
// re-enables exactly those; a window already disabled stays so.
std::vector<const WindowDefinition*> Win32Host::DisableOtherWindows(const WindowDefinition& window) {
  std::vector<const WindowDefinition*> disabled;
  for (const auto& [definition, built] : open_) {
    if (definition == &window || !IsWindowVisible(built->frame) || !IsWindowEnabled(built->frame)) {
      continue;
    }
    EnableWindow(built->frame, FALSE);
    disabled.push_back(definition);
  }
  return disabled;
}

void Win32Host::EnableWindows(const std::vector<const WindowDefinition*>& windows) {
  for (const WindowDefinition* window : windows) {
    // Windows closed meanwhile are skipped.
    if (const auto open = open_.find(window); open != open_.end()) EnableWindow(open->second->frame, TRUE);
  }
}

// Runs until the window's entry leaves open_ as its frame is destroyed.
void Win32Host::RunModalLoop(const WindowDefinition& window) {
  while (open_.contains(&window)) {
    if (!Dispatch()) {
      // GetMessageW took the WM_QUIT, so a new one is posted.
      PostQuitMessage(0);  // for the loop outside, which ends too
      return;
    }
  }
}

HWND Win32Host::Find(const ControlName& control) {
  const auto open = open_.find(&control.window);
  // An unknown window or control name goes to NoSuchControl.
  if (open == open_.end()) NoSuchControl(control);
  const auto found = open->second->controls.find(control.name);
  if (found == open->second->controls.end()) NoSuchControl(control);
  return found->second;
}

// The property rules let through only a property the control has, that way.
Text Win32Host::ReadControlText(const ControlName& control, TextProperty property) {
  HWND window = Find(control);
  if (property == TextProperty::RequestedWindow) {
    // panes.at() throws when the control has no PaneControl.
    return Text(GbkFromWide(open_.at(&control.window)->panes.at(window)->RequestedWindow()));
  }
  return Text(GbkFromWide(WindowText(window)));
}

void Win32Host::WriteControlText(const ControlName& control, TextProperty property,
                                 const Text& value) {
  HWND window = Find(control);
  if (property == TextProperty::Address) {
    // Starts loading and returns at once; every other text property sets the window text.
    open_.at(&control.window)->panes.at(window)->Navigate(WideFromGbk(value.View()));
  } else {
    SetWindowTextW(window, WideFromGbk(value.View()).c_str());
  }
}

std::int32_t Win32Host::ReadControlInteger(const ControlName& control, IntegerProperty property) {
  HWND window = Find(control);
  switch (property) {
    case IntegerProperty::CurrentSelection:
      // A combo box with nothing selected gives -1.
      return static_cast<std::int32_t>(SendMessageW(window, CB_GETCURSEL, 0, 0));  // CB_ERR is -1
    case IntegerProperty::Position:
      return GetScrollPos(window, SB_CTL);
    case IntegerProperty::Height: {
      RECT outer;
      GetWindowRect(window, &outer);
      // Outer height in screen pixels, borders included.
      return outer.bottom - outer.top;
    }
    case IntegerProperty::Minimum:
    case IntegerProperty::Maximum:
    case IntegerProperty::Top:
      break;  // written, not read: the property rules let none through
  }
  NoSuchControl(control);
}

void Win32Host::WriteControlInteger(const ControlName& control, IntegerProperty property,
                                    std::int32_t value) {
  HWND window = Find(control);
  switch (property) {
    case IntegerProperty::Minimum:
    case IntegerProperty::Maximum: {
      SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_RANGE | SIF_POS};
      GetScrollInfo(window, SB_CTL, &info);
      (property == IntegerProperty::Minimum ? info.nMin : info.nMax) = value;
      // The position stays unless it falls outside the new range; then it
      // is brought inside without an event.
      info.nPos = std::clamp(info.nPos, std::min(info.nMin, info.nMax), std::max(info.nMin, info.nMax));
      SetScrollInfo(window, SB_CTL, &info, TRUE);
      return;
    }
    case IntegerProperty::Top: {
      RECT place;
      GetWindowRect(window, &place);
      // Screen coordinates into the parent's client area. The left edge stays, and `value` is the
      // top in the parent's client coordinates.
      MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
      SetWindowPos(window, nullptr, place.left, value, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    case IntegerProperty::CurrentSelection:
    case IntegerProperty::Position:
    case IntegerProperty::Height:
      break;  // read, not written: the property rules let none through
  }
  NoSuchControl(control);
}

void Win32Host::ShowMessage(const Text& message) {
  // Task-modal, with no owner: every window of the program waits for it.
  MessageBoxW(nullptr, WideFromGbk(message.View()).c_str(),
              WideFromGbk(HostTexts::MessageCaption).c_str(), MB_OK | MB_TASKMODAL);
}

void Win32Host::ShowFatalError(const Text& failure) {
  // Like ShowMessage, task-modal with no owner, but with the error icon and the fatal caption.
  MessageBoxW(nullptr, WideFromGbk(failure.View()).c_str(),
              WideFromGbk(HostTexts::FatalCaption).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

Bytes Win32Host::HttpRead(const Text& url) { return HttpReadDocument(url); }

void Win32Host::OpenInBrowser(const Text& url) {
  // Hands the address to the system's handler for it; the result is not checked.
  ShellExecuteW(nullptr, L"open", WideFromGbk(url.View()).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool Win32Host::FileExists(const Text& path) { return FileExistsAt(path.View()); }

bool Win32Host::WriteFile(const Text& path, const Bytes& data) {
  return WriteFileAt(path.View(), data.View());
}

bool Win32Host::SetFileAttributes(const Text& path, std::int32_t attributes) {
  return SetFileAttributesAt(path.View(), attributes);
}

DllAddress Win32Host::FindDllFunction(const Text& library, const Text& function) {
  // A named library goes through libraries_. An empty name tries shell32, user32 and kernel32 in
  // that order, and the first one exporting the function wins; null when none does.
  if (!library.IsEmpty()) return libraries_.Find(library.View(), function.CString());
  for (const wchar_t* system : kSystemLibraries) {
    if (HMODULE module = LoadLibraryW(system)) {
      if (FARPROC found = GetProcAddress(module, function.CString())) {
        return reinterpret_cast<DllAddress>(found);
      }
    }
  }
  return nullptr;
}

// Lets go of the libraries loaded through libraries_.
void Win32Host::UnloadDllLibraries() { libraries_.UnloadAll(); }
