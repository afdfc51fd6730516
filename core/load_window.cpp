// How a window loads, the same on every host; the host supplies the steps.
#include <algorithm>

#include "core/host.h"

namespace {

// A control may lie only in a group box of its own window.
bool ParentsAreGroupBoxes(const WindowDefinition& window) {
  return std::ranges::all_of(window.controls, [&](const ControlDefinition& control) {
    if (control.parent.empty()) return true;
    const auto parent = std::ranges::find(window.controls, control.parent, &ControlDefinition::name);
    return parent != window.controls.end() && parent->kind == ControlKind::GroupBox;
  });
}

}  // namespace

void Host::LoadStartupWindow(const WindowDefinition& window) {
  if (!Load(window, false)) Fatal("无法创建启动窗口。"_t);
}

void Host::LoadWindow(const WindowDefinition& window, bool modal) { Load(window, modal); }

bool Host::Load(const WindowDefinition& window, bool modal) {
  if (IsWindowOpen(window)) {
    BringToFront(window);
    return true;
  }
  if (!ParentsAreGroupBoxes(window) || !BuildWindow(window, modal)) return false;
  if (window.onCreated) window.onCreated();
  // The created handler may have closed it; had it ended the program, it
  // would not have returned.
  if (!IsWindowOpen(window)) return true;
  ShowCentred(window, modal);
  if (!modal) return true;
  const std::vector<const WindowDefinition*> disabled = DisableOtherWindows(window);
  RunModalLoop(window);
  EnableWindows(disabled);
  return true;
}
