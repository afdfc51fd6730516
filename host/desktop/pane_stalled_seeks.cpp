/*
 * Installs a document-level seek watcher, in the pane's script world, in every frame the view
 * loads.
 */
#include "host/desktop/pane_stalled_seeks.h"

#include "host/desktop/pane_scripts.h"

namespace {

// Listens in the capturing phase because media events do not bubble. Checks stop once the seek
// ends or moves; while it is stuck on buffered data, it is asked again at most three times, and
// polling goes on each second.
constexpr char kScript[] = R"script(
document.addEventListener('seeking', (event) => {
  const media = event.target;
  if (!(media instanceof HTMLMediaElement)) return;
  const target = media.currentTime;
  let asked = 0;
  const check = () => {
    if (!media.seeking || media.currentTime !== target) return;
    let buffered = false;
    for (let i = 0; i < media.buffered.length; ++i) {
      buffered ||= media.buffered.start(i) <= target && target < media.buffered.end(i);
    }
    if (buffered && asked < 3) {
      ++asked;
      media.currentTime = target;
    }
    setTimeout(check, 1000);
  };
  setTimeout(check, 1000);
}, true);
)script";

}  // namespace

void FinishStalledSeeks(WebKitWebView* view) { AddPaneScript(view, kScript); }
