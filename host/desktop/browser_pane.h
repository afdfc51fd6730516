// The browser pane: a white panel at the pane's place whose web view is made
// only once the pane has been painted on the screen and the browser engine
// is ready (pane_engine.h). The engine's setup and its processes' start
// would slow the window's own; the window comes first, and the engine
// starts while the user reaches for an address. An address asked for
// before then is loaded once the view is made.
//
// The pages are outside parsing services' and are not trusted: the pane
// names itself as Chromium does (pane_user_agent.h), opens no window for
// them (pane_new_windows.h), loads past one that hangs, or whose engine
// does (pane_hung_pages.h), asks a hung seek again (pane_stalled_seeks.h),
// shows when a service keeps the user waiting (pane_waiting_sign.h) and
// lets them take the whole screen for a video (pane_fullscreen.h).
#pragma once

#include <glib.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include <memory>

#include "core/window_definition.h"

class PaneFullscreen;
class PaneLoader;
class PaneWaitingSign;

class BrowserPane final : public wxPanel {
 public:
  // `onWindowRequested` runs, from the event loop, when a page asks for a
  // window on the user's click; RequestedWindow() then gives its address.
  BrowserPane(wxWindow* parent, wxPoint place, wxSize size, Handler onWindowRequested);
  ~BrowserPane() override;

  // Returns at once; the page loads on its own.
  void LoadURL(const wxString& address);
  // Ends the web process of every pane still made, and the sandbox check if
  // it still runs, at once: the process ends with its windows still standing
  // (the last window's close, or an end asked for), and a page spinning in a
  // script would keep its web process running for a while after the program.
  static void EndAllPages();
  const wxString& RequestedWindow() const { return requestedWindow_; }

 private:
  // Makes the view once the engine is ready; the first call asks for it.
  void PrepareView();
  void MakeView();
  void EndPage();

  Handler onWindowRequested_;
  wxString requestedWindow_;
  wxWebView* view_ = nullptr;
  bool preparing_ = false;
  wxString asked_;  // an address asked for before the view was made
  std::unique_ptr<PaneLoader> loader_;
  std::unique_ptr<PaneWaitingSign> waiting_;
  std::unique_ptr<PaneFullscreen> fullscreen_;
  gulong drawn_ = 0;   // the "draw" handler, until the pane is first drawn
  guint painted_ = 0;  // the idle source that makes the view after that paint
};
