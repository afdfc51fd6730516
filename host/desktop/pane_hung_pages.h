// Loads into the browser pane: each play after the first in a new web
// process, so that the memory the last page took goes back at once and
// nothing of it can hold the new one; and past a page that no longer answers.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

// A page whose script never yields (while (true) {}) holds its web process,
// and an address given to that process would wait behind it for ever: no
// later play would reach its channel. A new play ends it first.
//
// The engine can hang too: WebKitGTK 2.50's Media Source playback now and
// then deadlocks its web process on a seek made as a video starts (mpegts.js
// makes one), and nothing would ever tell. So the loader asks the page's
// process a trivial question every second, from a script world of its own;
// one that leaves it unanswered for five seconds is ended, and the address
// the user asked for is loaded once more, once. A page that hangs again is
// left ended: it costs no processor time while it shows nothing.
class PaneLoader {
 public:
  explicit PaneLoader(WebKitWebView* view);
  ~PaneLoader();
  PaneLoader(const PaneLoader&) = delete;
  PaneLoader& operator=(const PaneLoader&) = delete;

  // Returns at once. `address` is UTF-8.
  void Load(const std::string& address);

 private:
  void LoadAfresh(const std::string& address);
  void EndProcess();
  void Watch();
  void Answered();

  WebKitWebView* view_;
  std::string asked_;    // the address last asked for
  bool reloaded_ = false;  // asked_ has been loaded once more after a hang
  bool ended_ = false;     // the page's process was ended and nothing loaded since
  gint64 askedAt_ = 0;     // when the unanswered question went; 0: none out
  GCancellable* questions_;
  guint watch_ = 0;
};
