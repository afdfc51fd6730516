// Loads into the browser pane past a page that no longer answers.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

// A page whose script never yields (while (true) {}) holds its web process,
// and an address given to the view then waits behind it for ever: no later
// play would reach its channel. The engine marks a web process that has not
// answered for a few seconds as unresponsive; one that is, when an address
// is asked for or while it is on its way, is ended and the address loaded
// in a new one. A page that is merely busy for a moment is left alone.
class PaneLoader {
 public:
  explicit PaneLoader(WebKitWebView* view);
  ~PaneLoader();
  PaneLoader(const PaneLoader&) = delete;
  PaneLoader& operator=(const PaneLoader&) = delete;

  // Returns at once. `address` is UTF-8.
  void Load(const std::string& address);

 private:
  void LoadAfresh();

  WebKitWebView* view_;
  std::string pending_;  // asked for, not yet committed
};
