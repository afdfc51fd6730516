#include "host/desktop/browser_pane.h"

#include <gtk/gtk.h>

BrowserPane::BrowserPane(wxWindow* parent, wxPoint place, wxSize size)
    : wxPanel(parent, wxID_ANY, place, size, wxNO_BORDER) {
  // An empty web view is white: so is the pane until it has one.
  SetBackgroundColour(*wxWHITE);
  mapped_ = g_signal_connect(GetHandle(), "map", G_CALLBACK(+[](GtkWidget*, gpointer data) {
    auto* pane = static_cast<BrowserPane*>(data);
    g_signal_handler_disconnect(pane->GetHandle(), pane->mapped_);
    pane->mapped_ = 0;
    // At idle priority: after the window's first paint, which GTK runs at a
    // higher one.
    pane->painted_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer data) -> gboolean {
      auto* pane = static_cast<BrowserPane*>(data);
      pane->painted_ = 0;
      // A window closed meanwhile is only waiting to be deleted.
      if (!pane->IsBeingDeleted()) pane->MakeView();
      return G_SOURCE_REMOVE;
    }, pane, nullptr);
  }), this);
}

BrowserPane::~BrowserPane() {
  if (painted_ != 0) g_source_remove(painted_);
  if (mapped_ != 0) g_signal_handler_disconnect(GetHandle(), mapped_);
}

void BrowserPane::LoadURL(const wxString& address) { MakeView()->LoadURL(address); }

wxWebView* BrowserPane::MakeView() {
  if (view_ == nullptr) {
    // No address: nothing is loaded until the application sets one.
    view_ = wxWebView::New(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize());
  }
  return view_;
}
