// The browser pane: a white panel at the pane's place whose web view is made
// only once the pane has been painted on the screen. The web view's first
// load starts the browser engine's processes, and on a machine of two
// processors their start slowed the window's own by a sixth; the window now
// comes first, and the engine starts while the user reaches for an address.
// An address asked for before then makes the web view at once.
#pragma once

#include <glib.h>
#include <wx/panel.h>
#include <wx/webview.h>

class BrowserPane final : public wxPanel {
 public:
  BrowserPane(wxWindow* parent, wxPoint place, wxSize size);
  ~BrowserPane() override;

  // Returns at once; the page loads on its own.
  void LoadURL(const wxString& address);

 private:
  wxWebView* MakeView();

  wxWebView* view_ = nullptr;
  gulong drawn_ = 0;   // the "draw" handler, until the pane is first drawn
  guint painted_ = 0;  // the idle source that makes the view after that paint
};
