#include "host/desktop/browser_pane.h"

#include <gtk/gtk.h>

BrowserPane::BrowserPane(wxWindow* parent, wxPoint place, wxSize size)
    : wxPanel(parent, wxID_ANY, place, size, wxNO_BORDER) {
  // An empty web view is white: so is the pane until it has one.
  SetBackgroundColour(*wxWHITE);
  // The first draw comes once the window is mapped, placed and exposed: by
  // then the window manager's framing and the host's corrections to the
  // window's size and place have been handled.
  const auto firstDraw = +[](GtkWidget*, cairo_t*, gpointer data) -> gboolean {
    auto* pane = static_cast<BrowserPane*>(data);
    g_signal_handler_disconnect(pane->GetHandle(), pane->drawn_);
    pane->drawn_ = 0;
    // At idle priority: once this paint is over.
    pane->painted_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer data) -> gboolean {
      auto* pane = static_cast<BrowserPane*>(data);
      pane->painted_ = 0;
      // A window closed meanwhile is only waiting to be deleted.
      if (!pane->IsBeingDeleted()) {
        // Making the web view holds the program up for a while: what it has
        // asked of the window system goes out first.
        gdk_display_flush(gdk_display_get_default());
        pane->MakeView();
      }
      return G_SOURCE_REMOVE;
    }, pane, nullptr);
    return FALSE;
  };
  drawn_ = g_signal_connect(GetHandle(), "draw", G_CALLBACK(firstDraw), this);
}

BrowserPane::~BrowserPane() {
  if (painted_ != 0) g_source_remove(painted_);
  if (drawn_ != 0) g_signal_handler_disconnect(GetHandle(), drawn_);
}

void BrowserPane::LoadURL(const wxString& address) { MakeView()->LoadURL(address); }

wxWebView* BrowserPane::MakeView() {
  if (view_ == nullptr) {
    // No address: nothing is loaded until the application sets one.
    view_ = wxWebView::New(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize());
  }
  return view_;
}
