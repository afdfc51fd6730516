// varnelo-page-window SHOWN LOADED: a plain browser window for the help
// window's first screenshot. A tool bar with back, forward and reload, an
// address bar showing SHOWN, and below it a web view loading LOADED, a
// stand-in page on loopback: the picture shows the address a user copies,
// and no traffic leaves the machine. The client area is exactly the
// picture's size. Prints "loaded" once the page is in.
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1093;
constexpr int kHeight = 424;

class PageWindowApp final : public wxApp {
 public:
  bool OnInit() override {
    if (argc != 3) {
      std::fprintf(stderr, "usage: varnelo-page-window SHOWN-ADDRESS LOADED-ADDRESS\n");
      return false;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Web Browser");
    auto* bar = new wxPanel(frame);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const char* icon : {wxART_GO_BACK, wxART_GO_FORWARD, wxART_REDO}) {
      row->Add(new wxBitmapButton(bar, wxID_ANY, wxArtProvider::GetBitmap(icon, wxART_TOOLBAR),
                                  wxDefaultPosition, wxSize(34, 30)),
               wxSizerFlags().Border(wxLEFT, 4).CenterVertical());
    }
    auto* address = new wxTextCtrl(bar, wxID_ANY, argv[1], wxDefaultPosition, wxSize(-1, 30));
    row->Add(address, wxSizerFlags(1).Border(wxLEFT | wxRIGHT, 8).CenterVertical());
    row->Add(new wxBitmapButton(bar, wxID_ANY, wxArtProvider::GetBitmap(wxART_GO_HOME, wxART_TOOLBAR),
                                wxDefaultPosition, wxSize(34, 30)),
             wxSizerFlags().Border(wxRIGHT, 6).CenterVertical());
    bar->SetSizer(row);
    bar->SetMinSize(wxSize(-1, 42));

    auto* view = wxWebView::New(frame, wxID_ANY, argv[2]);
    view->Bind(wxEVT_WEBVIEW_TITLE_CHANGED,
               [frame](wxWebViewEvent& event) { frame->SetTitle(event.GetString() + " - Web Browser"); });
    view->Bind(wxEVT_WEBVIEW_LOADED, [](wxWebViewEvent&) {
      std::printf("loaded\n");
      std::fflush(stdout);
    });
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, wxSizerFlags().Expand());
    column->Add(view, wxSizerFlags(1).Expand());
    frame->SetSizer(column);
    frame->SetClientSize(kWidth, kHeight);
    frame->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PageWindowApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
