/*
 * Stands in for the desktop host so the application entry can run inside a test, keeping windows,
 * controls, message boxes, HTTP reads, DLL exports, shell calls and files as in-memory state and
 * recording what happens in journal_. Whenever the program would wait (its message loop, a modal
 * loop, a message box), RunLoopUntil pops and runs queued steps from steps_ until the wait
 * condition holds. Input to a window that is not open, visible and enabled, or to a hidden
 * control, only increments ignoredInputs_. EndProcess runs the exit routines, journals the exit
 * and throws ProcessEnded, which Run catches to return the exit code.
 */
#include "tests/scripted_host/scripted_host.h"

#include <algorithm>
#include <stdexcept>

#include "app/entry.h"

namespace {

// Mistakes in the test script itself throw logic_error, so they show up as test failures and never
// as program behaviour.
[[noreturn]] void Misuse(const std::string& what) { throw std::logic_error(what); }

// A window's journal and misuse name is its caption.
std::string Name(const WindowDefinition& window) { return std::string(window.caption); }

// Paths are compared after backslashes become slashes, so "\scripted\program" and
// "/scripted/program" name the same entry in files_.
std::string FilePath(std::string_view path) {
  std::string mapped(path);
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  return mapped;
}

// SetFileAttributes stores only these four bits and drops any other bit it is given.
constexpr std::int32_t kEffectiveAttributes = FileAttribute::ReadOnly | FileAttribute::Hidden |
                                               FileAttribute::System | FileAttribute::Archive;

}  // namespace

// Registers the two exports the program resolves and seeds the program directory as an existing
// directory entry.
ScriptedHost::ScriptedHost() {
  Export<ShellExecuteA>(SystemLibraries, "ShellExecuteA");
  Export<SkinH_AttachRes>("SkinH_EL.dll", "SkinH_AttachRes");
  SeedDirectory(ProgramDirectory().View());
}

int ScriptedHost::Run() { return Run(ApplicationEntry); }

// EndProcess always throws, so the catch is the only way out. If the program ends the process
// itself from inside entry, the same catch returns that code.
int ScriptedHost::Run(int (*entry)(Host& host)) {
  try {
    ScriptedHost::EndProcess(entry(*this));
  } catch (const ProcessEnded& ended) {
    return ended.exitCode;
  }
}

// Exit routines run before the libraries are unloaded, and the journal records that order.
void ScriptedHost::EndProcess(int exitCode) {
  journal_.push_back("exit routines");
  RunExitRoutines();
  UnloadDllCommands();
  journal_.push_back("end " + std::to_string(exitCode));
  throw ProcessEnded{exitCode};
}

Text ScriptedHost::ProgramDirectory() { return Text("/scripted/program"); }

// Each pass runs one queued step and then re-checks done. An empty queue while still waiting is a
// script error, so a test that never closes its window fails instead of hanging.
void ScriptedHost::RunLoopUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (steps_.empty()) Misuse("the script ran out while the program waited for input");
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
  }
}

void ScriptedHost::RunMessageLoop() {
  RunLoopUntil([this] { return windows_.empty(); });
}

// Windows are matched by the address of their definition, not their caption. The result is null
// once the window has been destroyed.
ScriptedHost::WindowState* ScriptedHost::OpenWindow(const WindowDefinition& window) {
  for (auto& open : windows_) {
    if (open->definition == &window) return open.get();
  }
  return nullptr;
}

const ScriptedHost::WindowState* ScriptedHost::Window(const WindowDefinition& window) const {
  return const_cast<ScriptedHost*>(this)->OpenWindow(window);
}

void ScriptedHost::BringToFront(const WindowDefinition& window) {
  journal_.push_back("front " + Name(window));
}

// Once failWindowCreation_ is set, every build fails before any state exists. The window is
// centred: one 200 narrower than the screen gets left 100. Controls are keyed by name and start
// from their definition's text, scroll range and visibility; emplace keeps the first of two
// controls with the same name.
bool ScriptedHost::BuildWindow(const WindowDefinition& window, bool modal) {
  if (failWindowCreation_) return false;
  auto state = std::make_unique<WindowState>();
  state->definition = &window;
  state->modal = modal;
  state->left = (kScreenWidth - window.width) / 2;
  state->top = (kScreenHeight - window.height) / 2;
  for (const ControlDefinition& control : window.controls) {
    state->controls.emplace(std::string(control.name),
                            ControlState{.definition = &control,
                                         .text = std::string(control.text),
                                         .minimum = control.scroll.minimum,
                                         .maximum = control.scroll.maximum,
                                         .position = control.scroll.position,
                                         .top = control.top,
                                         .visible = control.visible});
  }
  windows_.push_back(std::move(state));
  journal_.push_back("load " + Name(window));
  return true;
}

// The window becomes visible only here, so input sent between BuildWindow and this call is
// ignored.
void ScriptedHost::ShowCentred(const WindowDefinition& window, bool) {
  journal_.push_back("created " + Name(window));  // its created handler has returned
  OpenWindow(window)->visible = true;
  journal_.push_back("shown " + Name(window));
}

std::vector<const WindowDefinition*> ScriptedHost::DisableOtherWindows(
    const WindowDefinition& window) {
  return DisableAllBut(OpenWindow(window));
}

// Only windows other than except that are visible and enabled get disabled and returned.
// EnableWindows then restores exactly those, and windows that were already disabled stay disabled.
// A nullptr except disables all of them.
std::vector<const WindowDefinition*> ScriptedHost::DisableAllBut(const WindowState* except) {
  std::vector<const WindowDefinition*> disabled;
  for (auto& window : windows_) {
    if (window.get() != except && window->visible && window->enabled) {
      window->enabled = false;
      disabled.push_back(window->definition);
    }
  }
  return disabled;
}

void ScriptedHost::EnableWindows(const std::vector<const WindowDefinition*>& windows) {
  // Only those still open: a closed window's state is gone.
  for (const WindowDefinition* window : windows) {
    if (WindowState* open = OpenWindow(*window)) open->enabled = true;
  }
}

// Returns once the window has been destroyed by any route.
void ScriptedHost::RunModalLoop(const WindowDefinition& window) {
  RunLoopUntil([&] { return OpenWindow(window) == nullptr; });
}

// Destroying a window that is not open records nothing. how names the closing route in the
// journal.
void ScriptedHost::Destroy(const WindowDefinition& window, const char* how) {
  auto open = std::find_if(windows_.begin(), windows_.end(),
                           [&](const auto& state) { return state->definition == &window; });
  if (open == windows_.end()) return;
  journal_.push_back(std::string(how) + " " + Name(window));
  windows_.erase(open);
}

bool ScriptedHost::Reachable(const WindowDefinition& window) const {
  const WindowState* state = Window(window);
  return state != nullptr && state->visible && state->enabled;
}

ScriptedHost::ControlState& ScriptedHost::ControlOf(const ControlName& control) {
  WindowState* window = OpenWindow(control.window);
  if (window == nullptr) Misuse("window not open: " + Name(control.window));
  auto found = window->controls.find(control.name);
  if (found == window->controls.end()) Misuse("no control " + std::string(control.name));
  return found->second;
}

const ScriptedHost::ControlState& ScriptedHost::Control(const ControlName& control) const {
  return const_cast<ScriptedHost*>(this)->ControlOf(control);
}

// A wrong control kind is a script error. An unreachable window, a hidden box or a read-only box
// counts as ignored input and keeps the old text. Otherwise the whole text is replaced.
void ScriptedHost::Type(const ControlName& control, std::string_view text) {
  ControlState& state = ControlOf(control);
  if (state.definition->kind != ControlKind::EditBox) Misuse("typing into a non-edit control");
  if (!Reachable(control.window) || !state.visible || state.definition->readOnly) {
    ++ignoredInputs_;
    return;
  }
  state.text = std::string(text);
}

void ScriptedHost::Pick(const ControlName& control, int index) {
  ControlState& state = ControlOf(control);
  if (state.definition->kind != ControlKind::DropDownList) Misuse("picking in a non-list control");
  // The index is checked before reachability, so a bad index is a script error even when the list
  // could not take input.
  if (index < 0 || index >= static_cast<int>(state.definition->items.size())) {
    Misuse("no such item");
  }
  if (!Reachable(control.window) || !state.visible) {
    ++ignoredInputs_;
    return;
  }
  state.selection = index;
}

// Any control kind can be clicked. A reachable control without a handler takes the click silently,
// and the click is not counted as ignored.
void ScriptedHost::Click(const ControlName& control) {
  ControlState& state = ControlOf(control);
  if (!Reachable(control.window) || !state.visible) {
    ++ignoredInputs_;
    return;
  }
  if (state.definition->onClicked) state.definition->onClicked();
}

void ScriptedHost::PageRequestsWindow(const ControlName& pane, std::string_view address) {
  ControlState& state = ControlOf(pane);
  if (state.definition->kind != ControlKind::BrowserPane) Misuse("a window asked of a non-browser");
  if (!Reachable(pane.window) || !state.visible) {
    ++ignoredInputs_;
    return;
  }
  // Stored before the handler runs, so the handler can read it back through ReadControlText with
  // RequestedWindow.
  state.requestedWindow = address;
  if (state.definition->onWindowRequested) state.definition->onWindowRequested();
}

ScriptedHost::ControlState* ScriptedHost::ReachableScrollBar(const ControlName& control) {
  ControlState& state = ControlOf(control);
  if (state.definition->kind != ControlKind::VerticalScrollBar) Misuse("scrolling a non-scroll bar");
  if (!Reachable(control.window) || !state.visible) {
    ++ignoredInputs_;
    return nullptr;
  }
  return &state;
}

// Tolerates a reversed range: with minimum 10 and maximum 0, position 15 is clamped to 10.
int ScriptedHost::WithinRange(const ControlState& bar, int position) {
  return std::clamp(position, std::min(bar.minimum, bar.maximum), std::max(bar.minimum, bar.maximum));
}

void ScriptedHost::MoveThumb(ControlState& bar, int target) {
  target = WithinRange(bar, target);
  // No event fires when the clamped target equals the current position, for example when scrolling
  // further down from the maximum.
  if (target == bar.position) return;
  bar.position = target;
  if (bar.definition->onPositionChanged) bar.definition->onPositionChanged();
}

void ScriptedHost::ScrollLines(const ControlName& control, int lines) {
  if (ControlState* bar = ReachableScrollBar(control)) {
    // Negative counts scroll up. With position 5, lineStep 3 and two lines, the target is 11
    // before clamping.
    MoveThumb(*bar, bar->position + lines * bar->definition->scroll.lineStep);
  }
}

void ScriptedHost::ScrollPages(const ControlName& control, int pages) {
  if (ControlState* bar = ReachableScrollBar(control)) {
    MoveThumb(*bar, bar->position + pages * bar->definition->scroll.pageStep);
  }
}

void ScriptedHost::DragThumb(const ControlName& control, const std::vector<int>& positions) {
  if (ControlState* bar = ReachableScrollBar(control)) {
    // Each position the drag passes fires its own event unless it leaves the thumb where it was.
    for (int position : positions) MoveThumb(*bar, position);
  }
}

void ScriptedHost::CloseBox(const WindowDefinition& window) {
  if (!Reachable(window)) {
    ++ignoredInputs_;
    return;
  }
  Destroy(window, "close box");
}

void ScriptedHost::AltF4(const WindowDefinition& window) {
  if (!Reachable(window)) {
    ++ignoredInputs_;
    return;
  }
  Destroy(window, "alt+f4");
}

void ScriptedHost::Escape(const WindowDefinition& window) {
  // Escape also needs the window's definition to allow closing by Esc; otherwise the key counts as
  // ignored.
  if (!Reachable(window) || !window.escapeCloses) {
    ++ignoredInputs_;
    return;
  }
  Destroy(window, "escape");
}

void ScriptedHost::DismissMessage() {
  if (!messageShowing_) Misuse("no message box to dismiss");
  // Clearing the flag ends the wait inside ShowMessage on the loop's next check.
  messageShowing_ = false;
}

// The property rules let through only a property the control has, that way.
Text ScriptedHost::ReadControlText(const ControlName& control, TextProperty property) {
  const ControlState& state = ControlOf(control);
  return Text(property == TextProperty::RequestedWindow ? state.requestedWindow : state.text);
}

void ScriptedHost::WriteControlText(const ControlName& control, TextProperty property,
                                    const Text& value) {
  ControlState& state = ControlOf(control);
  if (property == TextProperty::Address) {
    // Address writes append rather than replace, so each navigation is kept: loading the same
    // address twice leaves two entries.
    state.addresses.emplace_back(value.View());
  } else {
    state.text = std::string(value.View());
  }
}

std::int32_t ScriptedHost::ReadControlInteger(const ControlName& control,
                                              IntegerProperty property) {
  const ControlState& state = ControlOf(control);
  switch (property) {
    case IntegerProperty::CurrentSelection:
      return state.selection;
    case IntegerProperty::Position:
      return state.position;
    case IntegerProperty::Height:
      return state.definition->height;
    case IntegerProperty::Minimum:
    case IntegerProperty::Maximum:
    case IntegerProperty::Top:
      break;  // written, not read: the property rules let none through
  }
  // Reached only for the written-only properties, whose cases break out of the switch.
  Misuse("integer read from a written property");
}

void ScriptedHost::WriteControlInteger(const ControlName& control, IntegerProperty property,
                                       std::int32_t value) {
  ControlState& state = ControlOf(control);
  switch (property) {
    case IntegerProperty::Minimum:
    case IntegerProperty::Maximum:
      (property == IntegerProperty::Minimum ? state.minimum : state.maximum) = value;
      // The position stays unless it falls outside the new range; then it is
      // brought inside without an event, as the desktop host does.
      state.position = WithinRange(state, state.position);
      // With position 10 and maximum 50, a minimum of 20 moves the position to 20 without any
      // event.
      return;
    case IntegerProperty::Top:
      state.top = value;
      // Every write is kept in topsWritten, so tests see the sequence and not just the final top.
      state.topsWritten.push_back(value);
      return;
    case IntegerProperty::CurrentSelection:
    case IntegerProperty::Position:
    case IntegerProperty::Height:
      break;  // read, not written: the property rules let none through
  }
  Misuse("integer written to a read-only property");
}

void ScriptedHost::ShowMessage(const Text& message) {
  messages_.emplace_back(message.View());
  journal_.push_back("message");
  // Task-modal: every window of the application takes no input meanwhile.
  const std::vector<const WindowDefinition*> disabled = DisableAllBut(nullptr);
  messageShowing_ = true;
  RunLoopUntil([this] { return !messageShowing_; });
  EnableWindows(disabled);
}

// Recorded only: unlike ShowMessage, it does not wait for any step.
void ScriptedHost::ShowFatalError(const Text& failure) {
  fatalErrors_.emplace_back(failure.View());
  journal_.push_back("fatal");
}

Bytes ScriptedHost::HttpRead(const Text& url) {
  // Every request is recorded, even with no server installed. A missing server or a nullopt answer
  // gives empty Bytes.
  httpRequests_.emplace_back(url.View());
  if (!server_) return Bytes();
  std::optional<std::string> body = server_(httpRequests_.back());
  return body ? Bytes(*body) : Bytes();
}

void ScriptedHost::OpenInBrowser(const Text& url) { opened_.emplace_back(url.View()); }

void ScriptedHost::AddExport(std::string_view library, std::string_view function,
                             DllAddress address) {
  // exportNames_ maps the address back to a name for JournalCall; two functions sharing one
  // address keep the later name.
  exports_[std::string(library)][std::string(function)] = address;
  exportNames_[address] = std::string(function);
}

DllAddress ScriptedHost::FindDllFunction(const Text& library, const Text& function) {
  const std::string name(library.View());
  // Every lookup is journalled, including failed ones, and an empty library name is left out of
  // the entry.
  journal_.push_back("resolve " + (name.empty() ? "" : name + " ") + std::string(function.View()));
  auto exports = exports_.find(name);
  // An unknown library is never marked loaded. A known non-empty one is marked once, even when the
  // function is missing. The empty name is looked up but never added to loadedLibraries_.
  if (exports == exports_.end()) return nullptr;
  if (!name.empty() &&
      std::find(loadedLibraries_.begin(), loadedLibraries_.end(), name) == loadedLibraries_.end()) {
    loadedLibraries_.push_back(name);  // stays loaded even when the function is missing
  }
  auto found = exports->second.find(function.View());
  return found == exports->second.end() ? nullptr : found->second;
}

void ScriptedHost::UnloadDllLibraries() {
  // Libraries are unloaded in reverse order of loading.
  while (!loadedLibraries_.empty()) {
    journal_.push_back("unload " + loadedLibraries_.back());
    loadedLibraries_.pop_back();
  }
}

void ScriptedHost::JournalCall(DllAddress called) {
  // at() throws for an address that was never registered with AddExport.
  journal_.push_back("call " + exportNames_.at(called));
}

std::int32_t ScriptedHost::ShellExecuteA(std::int32_t owner, const char* verb, const char* file,
                                         const char* parameters, const char* directory,
                                         std::int32_t show) {
  // Null strings are recorded as empty, and calls reach the current host through Current().
  const auto text = [](const char* bytes) { return std::string(bytes ? bytes : ""); };
  Current().shellExecutions_.push_back(
      {owner, text(verb), text(file), text(parameters), text(directory), show});
  return 42;  // above 32: success, as the shell answers
}

std::int32_t ScriptedHost::SkinH_AttachRes(const unsigned char* data, std::int32_t length,
                                           const char* text, std::int32_t a, std::int32_t b,
                                           std::int32_t c) {
  // A null text is recorded as "(null)", so it stays distinguishable from an empty string.
  Current().skinAttaches_.push_back({data, length, text ? text : "(null)", {a, b, c}});
  return 1;  // nonzero: attached
}

std::vector<std::string> ScriptedHost::OpenedWithShell() const {
  std::vector<std::string> files;
  for (const ShellExecution& execution : shellExecutions_) {
    // Only executions with the verb "open" are listed, in call order.
    if (execution.verb == "open") files.push_back(execution.file);
  }
  return files;
}

void ScriptedHost::SeedFile(std::string_view path, std::string_view bytes, std::int32_t attributes) {
  // Seeding replaces any entry already at the same path.
  files_[FilePath(path)] = FileState{.bytes = std::string(bytes), .attributes = attributes};
}

void ScriptedHost::SeedDirectory(std::string_view path, bool writable) {
  files_[FilePath(path)] = FileState{.directory = true, .writable = writable};
}

const ScriptedHost::FileState* ScriptedHost::File(std::string_view path) const {
  auto found = files_.find(FilePath(path));
  return found == files_.end() ? nullptr : &found->second;
}

bool ScriptedHost::FileExists(const Text& path) { return File(path.View()) != nullptr; }

bool ScriptedHost::WriteFile(const Text& path, const Bytes& data) {
  // Journalled before any check, so failed writes appear in the journal too.
  journal_.push_back("write " + std::string(path.View()));
  const std::string mapped = FilePath(path.View());
  if (auto existing = files_.find(mapped); existing != files_.end()) {
    // A directory, or a read-only file, cannot be opened for writing.
    FileState& file = existing->second;
    if (file.directory || (file.attributes & FileAttribute::ReadOnly) != 0) return false;
    file.bytes.assign(data.View());
    // An overwrite keeps the file's other attributes and adds the archive bit.
    file.attributes |= FileAttribute::Archive;
    return true;
  }
  // A new file needs an existing, writable directory at the text before the last slash:
  // "/scripted/program/a.txt" needs "/scripted/program". A path without a slash fails.
  const std::size_t slash = mapped.rfind('/');
  const FileState* parent = slash == std::string::npos ? nullptr : File(mapped.substr(0, slash));
  if (parent == nullptr || !parent->directory || !parent->writable) return false;
  // A new file carries the archive mark, as on the program's original platform.
  files_[mapped] = FileState{.bytes = std::string(data.View()), .attributes = FileAttribute::Archive};
  return true;
}

bool ScriptedHost::SetFileAttributes(const Text& path, std::int32_t attributes) {
  // Journalled even when the path is unknown and the call returns false.
  journal_.push_back("attributes " + std::string(path.View()) + " " + std::to_string(attributes));
  auto found = files_.find(FilePath(path.View()));
  if (found == files_.end()) return false;
  // The kEffectiveAttributes mask keeps ReadOnly, Hidden, System and Archive and drops every other
  // bit.
  found->second.attributes = attributes & kEffectiveAttributes;
  return true;
}
