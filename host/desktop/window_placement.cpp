#include "host/desktop/window_placement.h"

#include <gtk/gtk.h>
#include <wx/gdicmn.h>

#include <functional>
#include <utility>

namespace {

// Runs `act` once, when the window is first mapped: the window manager has
// framed and placed it by then, and may move it later only for the user.
void OnceMapped(wxTopLevelWindow* window, std::function<void(GtkWidget*)> act) {
  struct Pending {
    std::function<void(GtkWidget*)> act;
    gulong handler = 0;
  };
  auto* pending = new Pending{std::move(act)};
  pending->handler = g_signal_connect_data(
      window->GetHandle(), "map-event",
      G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer data) -> gboolean {
        auto* mapped = static_cast<Pending*>(data);
        g_signal_handler_disconnect(widget, mapped->handler);  // frees `mapped`: act on a copy
        const std::function<void(GtkWidget*)> act = std::move(mapped->act);
        act(widget);
        return FALSE;
      }),
      pending, [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); },
      GConnectFlags(0));
}

// The primary monitor's rectangle in screen coordinates: it need not start
// at 0,0. Monitor 0 stands in when none is marked primary.
GdkRectangle PrimaryMonitorArea(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) {
    const wxSize screen = wxGetDisplaySize();
    return GdkRectangle{0, 0, screen.GetWidth(), screen.GetHeight()};
  }
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  return area;
}

}  // namespace

void KeepOuterSize(wxTopLevelWindow* window, wxSize outer) {
  // wxGTK sizes a new frame's client area from a guess of the manager's
  // frame and keeps it when the guess was wrong: a fixed frame then ends up
  // a few pixels off its outer size. Once mapped, the real frame is known.
  OnceMapped(window, [window, outer](GtkWidget* widget) {
    GdkWindow* surface = gtk_widget_get_window(widget);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(surface, &frame);
    const wxSize client(gdk_window_get_width(surface), gdk_window_get_height(surface));
    const wxSize wanted(outer.GetWidth() - (frame.width - client.GetWidth()),
                        outer.GetHeight() - (frame.height - client.GetHeight()));
    if (wanted != client && wanted.GetWidth() > 0 && wanted.GetHeight() > 0) {
      window->SetClientSize(wanted);
    }
  });
}

void CentreOnPrimaryMonitor(wxTopLevelWindow* window, wxSize outer) {
  OnceMapped(window, [outer](GtkWidget* widget) {
    const GdkRectangle area = PrimaryMonitorArea(widget);
    gtk_window_move(GTK_WINDOW(widget), area.x + (area.width - outer.GetWidth()) / 2,
                    area.y + (area.height - outer.GetHeight()) / 2);
  });
}
