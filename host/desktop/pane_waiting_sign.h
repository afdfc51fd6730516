// A sign over the browser pane while a channel's service keeps the user
// waiting: the original platform's browser control showed its own progress,
// and an empty pane tells nothing of a slow or stalled service. A load that
// fails shows a page saying why in its place.
#pragma once

#include <webkit2/webkit2.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

class PaneWaitingSign {
 public:
  // Lies over `pane`, at its top left; follows `view`'s loads.
  PaneWaitingSign(wxWindow* pane, WebKitWebView* view);
  ~PaneWaitingSign();
  PaneWaitingSign(const PaneWaitingSign&) = delete;
  PaneWaitingSign& operator=(const PaneWaitingSign&) = delete;

  // An address was asked for: the sign shows if its page has not started
  // to arrive within two seconds, until it does or its load fails.
  void Asked(const wxString& address);

 private:
  void Settled();

  WebKitWebView* view_;
  wxPanel* sign_;
  wxStaticText* text_;
  wxTimer due_;
  wxString host_;
};
