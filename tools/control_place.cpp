// varnelo-control-place WINDOW [CONTROL]: prints where a control of one of
// the program's windows lies, "left top width height" in the window's client
// coordinates (the group boxes it lies in added), read from the window's own
// definition; so the real-window scripts click a control by its name and
// follow the definition when a control moves. WINDOW is the definition's
// variable name (MainWindow, HelpWindow, UpdateWindow), CONTROL its name in
// UTF-8. Without CONTROL, every control of the window, one a line in the
// definition's order, its name first.
#include <iconv.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// Where the control lies in the window's client area, its group boxes' places
// added; empty when it lies in no group box of the window (a definition that
// names a missing parent, or a ring, would not be built by the program either).
std::optional<std::pair<int, int>> PlaceInWindow(const WindowDefinition& window,
                                                const ControlDefinition& control) {
  int left = control.left, top = control.top;
  int depth = 0;
  for (const ControlDefinition* child = &control; !child->parent.empty(); ++depth) {
    const ControlDefinition* parent = nullptr;
    for (const ControlDefinition& candidate : window.controls) {
      if (candidate.name == child->parent) parent = &candidate;
    }
    if (parent == nullptr || depth > static_cast<int>(window.controls.size())) return std::nullopt;
    left += parent->left;
    top += parent->top;
    child = parent;
  }
  return std::pair{left, top};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: varnelo-control-place WINDOW [CONTROL]\n");
    return 2;
  }
  const std::string_view windowName = argv[1];
  const WindowDefinition* window = nullptr;
  for (const NamedWindow& named : kWindows) {
    if (named.name == windowName) window = &named.window;
  }
  if (window == nullptr) {
    std::fprintf(stderr, "varnelo-control-place: no window %s (MainWindow, HelpWindow or UpdateWindow)\n",
                 argv[1]);
    return 1;
  }
  if (argc == 2) {
    for (const ControlDefinition& control : window->controls) {
      const auto place = PlaceInWindow(*window, control);
      const auto name = Utf8FromGbk(control.name);
      if (!place || !name) return 1;
      std::printf("%s %d %d %d %d\n", name->c_str(), place->first, place->second, control.width,
                  control.height);
    }
    return 0;
  }
  const ControlDefinition* control = FindControl(*window, argv[2]);
  if (control == nullptr) {
    std::fprintf(stderr, "varnelo-control-place: %s has no control %s\n", argv[1], argv[2]);
    return 1;
  }
  const auto place = PlaceInWindow(*window, *control);
  if (!place) {
    std::fprintf(stderr, "varnelo-control-place: %s's control %s lies in no group box of the window\n",
                 argv[1], argv[2]);
    return 1;
  }
  std::printf("%d %d %d %d\n", place->first, place->second, control->width, control->height);
  return 0;
}
