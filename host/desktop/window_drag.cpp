#include "host/desktop/window_drag.h"

#include <gtk/gtk.h>

#include <memory>
#include <vector>

namespace {

struct Child {
  wxWindow* window;
  ControlKind kind;
};

bool Drags(ControlKind kind) {
  return kind == ControlKind::GroupBox || kind == ControlKind::PictureBox;
}

// The controls of each container (the client panel and every group box),
// topmost first.
using Containers = std::map<wxWindow*, std::vector<Child>>;

// Where the press landed in its container: labels and picture boxes have no
// window of their own, and the toolkit may hand a press to whichever of them
// lies under the pointer, not to the one drawn on top.
void OnLeftDown(wxTopLevelWindow* window, const Containers& containers, wxWindow* pressed,
                wxMouseEvent& event) {
  wxWindow* container = pressed;
  wxPoint point = event.GetPosition();
  if (!containers.contains(pressed)) {
    container = pressed->GetParent();
    point += pressed->GetPosition();
  }
  const auto children = containers.find(container);
  if (children == containers.end()) {
    event.Skip();
    return;
  }
  for (const Child& child : children->second) {
    if (!child.window->IsShown() || !child.window->GetRect().Contains(point)) continue;
    if (!Drags(child.kind)) {
      event.Skip();
      return;
    }
    break;  // the topmost control here is one the window drags by
  }
  // The window manager takes over from the press, where the pointer is now.
  GdkEvent* press = gtk_get_current_event();
  gdouble rootX = 0;
  gdouble rootY = 0;
  const bool located = press != nullptr && gdk_event_get_root_coords(press, &rootX, &rootY);
  if (press != nullptr) gdk_event_free(press);
  if (!located) {
    event.Skip();
    return;
  }
  gtk_window_begin_move_drag(GTK_WINDOW(window->GetHandle()), 1, static_cast<gint>(rootX),
                             static_cast<gint>(rootY), gtk_get_current_event_time());
}

}  // namespace

void DragAnywhere(wxTopLevelWindow* window, wxWindow* client, const WindowDefinition& definition,
                  const std::map<std::string, wxWindow*, std::less<>>& controls) {
  auto containers = std::make_shared<Containers>();
  (*containers)[client];
  for (const ControlDefinition& control : definition.controls) {
    wxWindow* widget = controls.at(std::string(control.name));
    (*containers)[widget->GetParent()].push_back(Child{widget, control.kind});
    if (control.kind == ControlKind::GroupBox) (*containers)[widget];
  }
  std::vector<wxWindow*> pressable;
  for (const auto& [container, children] : *containers) {
    pressable.push_back(container);
    for (const Child& child : children) {
      if (child.kind == ControlKind::TransparentLabel || child.kind == ControlKind::PictureBox) {
        pressable.push_back(child.window);
      }
    }
  }
  for (wxWindow* widget : pressable) {
    widget->Bind(wxEVT_LEFT_DOWN, [window, containers, widget](wxMouseEvent& event) {
      OnLeftDown(window, *containers, widget, event);
    });
  }
}
