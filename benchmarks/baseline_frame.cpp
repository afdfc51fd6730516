// The baseline the program's start and first play are measured against: a
// bare wxWidgets frame of MainWindow's outer size holding one web view, with
// the same permission for pages to play with sound (else the demo channel's
// player is refused and never shows a frame). Given an address, it loads it
// when it receives SIGUSR1, as the program loads one on a click.
#include <glib-unix.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <csignal>

#include "host/desktop/pane_construction.h"

namespace {

class BaselineApp final : public wxApp {
 public:
  bool OnInit() override {
    ConstructPanesOurWay(true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Varnelo baseline", wxDefaultPosition,
                              wxSize(800, 703));
    view_ = wxWebView::New(frame, wxID_ANY, wxString());
    if (argc > 1) {
      address_ = argv[1];
      g_unix_signal_add(SIGUSR1, +[](gpointer self) -> gboolean {
        auto* app = static_cast<BaselineApp*>(self);
        app->view_->LoadURL(app->address_);
        return G_SOURCE_CONTINUE;
      }, this);
    }
    frame->Show();
    return true;
  }

 private:
  wxWebView* view_ = nullptr;
  wxString address_;
};

}  // namespace

wxIMPLEMENT_APP(BaselineApp);
