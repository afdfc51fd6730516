#include "host/desktop/pane_hung_pages.h"

#include "host/desktop/pane_scripts.h"

namespace {

constexpr gint64 kAnswerWithin = 5 * G_USEC_PER_SEC;

}  // namespace

PaneLoader::PaneLoader(WebKitWebView* view)
    : view_(view), questions_(g_cancellable_new()) {
  watch_ = g_timeout_add_seconds(1, +[](gpointer self) -> gboolean {
    static_cast<PaneLoader*>(self)->Watch();
    return G_SOURCE_CONTINUE;
  }, this);
}

PaneLoader::~PaneLoader() {
  g_source_remove(watch_);
  g_cancellable_cancel(questions_);
  g_object_unref(questions_);
}

void PaneLoader::Load(const std::string& address) {
  // Each play after the first in a new web process: all the memory the last
  // page took goes back at once, and nothing of it can hold the new one.
  const bool played = !asked_.empty();
  asked_ = address;
  reloaded_ = false;
  if (played || !webkit_web_view_get_is_web_process_responsive(view_)) {
    LoadAfresh(address);
    return;
  }
  ended_ = false;
  webkit_web_view_load_uri(view_, address.c_str());
}

void PaneLoader::LoadAfresh(const std::string& address) {
  EndProcess();
  ended_ = false;
  webkit_web_view_load_uri(view_, address.c_str());
}

void PaneLoader::Watch() {
  if (asked_.empty() || ended_) return;
  const gint64 now = g_get_monotonic_time();
  if (askedAt_ == 0) {
    askedAt_ = now;
    webkit_web_view_evaluate_javascript(
        view_, "0", -1, kPaneScriptWorld, nullptr, questions_,
        +[](GObject* view, GAsyncResult* result, gpointer self) {
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
          if (value != nullptr) g_object_unref(value);
          const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
          g_clear_error(&error);
          if (!cancelled) static_cast<PaneLoader*>(self)->Answered();  // `self` is gone otherwise
        },
        this);
    return;
  }
  if (now - askedAt_ < kAnswerWithin) return;
  if (!reloaded_) {
    reloaded_ = true;
    LoadAfresh(asked_);
    return;
  }
  EndProcess();
  ended_ = true;
}

void PaneLoader::EndProcess() {
  // An answer still due would come from the process ended here.
  g_cancellable_cancel(questions_);
  g_object_unref(questions_);
  questions_ = g_cancellable_new();
  askedAt_ = 0;
  webkit_web_view_terminate_web_process(view_);
}

void PaneLoader::Answered() { askedAt_ = 0; }
