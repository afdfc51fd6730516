// A page's fullscreen (the Fullscreen API, or a video's own control): the
// pane alone covers the whole screen, and leaving puts the window back as
// it was.
#pragma once

#include <webkit2/webkit2.h>
#include <wx/webview.h>
#include <wx/window.h>

#include <vector>

// WebKitGTK makes the pane's top-level window fullscreen, but the window's
// layout is fixed pixels: left alone, the page stayed its pane's size in a
// corner, below it the window's other controls. While the page is
// fullscreen the window may take the screen's size, the pane fills it and
// the other controls are hidden; the window state is then fullscreen, which
// is how the host knows Esc belongs to the page (it leaves fullscreen).
// Whether the window is fullscreen now; only a pane makes it so.
bool IsFullscreen(GtkWindow* window);

class PaneFullscreen {
 public:
  // `pane` holds `view`, filling the pane's client area.
  PaneFullscreen(wxWindow* pane, wxWebView* view);
  ~PaneFullscreen();
  PaneFullscreen(const PaneFullscreen&) = delete;
  PaneFullscreen& operator=(const PaneFullscreen&) = delete;

 private:
  void Enter();
  void Leave();
  void Restore();
  void OnParentSize(wxSizeEvent& event);
  void FillParent();

  wxWindow* pane_;
  wxWebView* view_;
  GtkWindow* frame_;  // the pane's top-level window: it outlives the pane
  bool restoring_ = false;  // left: waiting for the window to be back from fullscreen
  gulong stateHandler_ = 0;
  // What the window was before.
  wxRect paneRect_;
  wxPoint framePlace_;
  wxSize frameClient_;
  bool frameResizable_ = false;
  std::vector<wxWindow*> hidden_;
  wxWindow* focus_ = nullptr;
};
