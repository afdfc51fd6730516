#include "host/desktop/pane_hung_pages.h"

PaneLoader::PaneLoader(WebKitWebView* view) : view_(view) {
  g_signal_connect(view, "notify::is-web-process-responsive",
                   G_CALLBACK(+[](WebKitWebView* view, GParamSpec*, gpointer self) {
                     auto* loader = static_cast<PaneLoader*>(self);
                     if (!webkit_web_view_get_is_web_process_responsive(view) &&
                         !loader->pending_.empty()) {
                       loader->LoadAfresh();
                     }
                   }),
                   this);
  g_signal_connect(view, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                     if (event == WEBKIT_LOAD_COMMITTED) static_cast<PaneLoader*>(self)->pending_.clear();
                   }),
                   this);
}

PaneLoader::~PaneLoader() { g_signal_handlers_disconnect_by_data(view_, this); }

void PaneLoader::Load(const std::string& address) {
  pending_ = address;
  if (!webkit_web_view_get_is_web_process_responsive(view_)) {
    LoadAfresh();
    return;
  }
  webkit_web_view_load_uri(view_, address.c_str());
}

void PaneLoader::LoadAfresh() {
  webkit_web_view_terminate_web_process(view_);
  webkit_web_view_load_uri(view_, pending_.c_str());
}
