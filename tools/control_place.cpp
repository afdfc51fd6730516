// varnelo-control-place WINDOW CONTROL: prints where a control of one of the
// program's windows lies, "left top width height" in the window's client
// coordinates (the group boxes it lies in added), read from the window's own
// definition; so the real-window scripts click a control by its name and
// follow the definition when a control moves. WINDOW is the definition's
// variable name (MainWindow, HelpWindow, UpdateWindow), CONTROL its name in
// UTF-8.
#include <iconv.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "help/help_window.h"
#include "notice/update_window.h"

namespace {

struct NamedWindow {
  std::string_view name;
  const WindowDefinition& window;
};
const NamedWindow kWindows[] = {
    {"MainWindow", MainWindow},
    {"HelpWindow", HelpWindow},
    {"UpdateWindow", UpdateWindow},
};

// The definitions' names are GBK bytes, as the program is compiled.
std::optional<std::string> Utf8FromGbk(std::string_view gbk) {
  iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(gbk), out(gbk.size() * 3 + 1, '\0');
  char* inPointer = in.data();
  char* outPointer = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const bool converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<size_t>(-1);
  iconv_close(converter);
  if (!converted) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

const ControlDefinition* FindControl(const WindowDefinition& window, std::string_view utf8Name) {
  for (const ControlDefinition& control : window.controls) {
    if (Utf8FromGbk(control.name) == utf8Name) return &control;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: varnelo-control-place WINDOW CONTROL\n");
    return 2;
  }
  const std::string_view windowName = argv[1], controlName = argv[2];
  const WindowDefinition* window = nullptr;
  for (const NamedWindow& named : kWindows) {
    if (named.name == windowName) window = &named.window;
  }
  if (window == nullptr) {
    std::fprintf(stderr, "varnelo-control-place: no window %s (MainWindow, HelpWindow or UpdateWindow)\n",
                 argv[1]);
    return 1;
  }
  const ControlDefinition* control = FindControl(*window, controlName);
  if (control == nullptr) {
    std::fprintf(stderr, "varnelo-control-place: %s has no control %s\n", argv[1], argv[2]);
    return 1;
  }
  int left = control->left, top = control->top;
  // Group boxes may lie in group boxes; a definition naming a parent that is
  // missing, or itself, would not be built by the program either.
  int depth = 0;
  for (const ControlDefinition* child = control; !child->parent.empty(); ++depth) {
    const ControlDefinition* parent = nullptr;
    for (const ControlDefinition& candidate : window->controls) {
      if (candidate.name == child->parent) parent = &candidate;
    }
    if (parent == nullptr || depth > static_cast<int>(window->controls.size())) {
      std::fprintf(stderr, "varnelo-control-place: %s's control %s lies in no group box of the window\n",
                   argv[1], argv[2]);
      return 1;
    }
    left += parent->left;
    top += parent->top;
    child = parent;
  }
  std::printf("%d %d %d %d\n", left, top, control->width, control->height);
  return 0;
}
