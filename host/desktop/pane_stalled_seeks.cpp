#include "host/desktop/pane_stalled_seeks.h"

namespace {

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

void FinishStalledSeeks(WebKitWebView* view) {
  WebKitUserScript* script = webkit_user_script_new_for_world(
      kScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      "varnelo", nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
  webkit_user_script_unref(script);
}
