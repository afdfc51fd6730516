/*
 * Builds a small HTML page from escaped text and loads it, as the alternate content for the failed
 * address when one is given.
 */
#include "host/desktop/pane_notice.h"

#include <glib.h>

#include <string>

namespace {

// Null counts as empty text; the escaped copy is taken before its GLib buffer is freed.
std::string EscapeHtml(const char* text) {
  gchar* escaped = g_markup_escape_text(text != nullptr ? text : "", -1);
  std::string result = escaped;
  g_free(escaped);
  return result;
}

}  // namespace

void ShowPaneNotice(WebKitWebView* view, const char* message, const char* failedAddress) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
      "<body style=\"font-family: sans-serif; margin: 24px; color: #802000\">"
      "<p>" + EscapeHtml(message) + "</p>";
  if (failedAddress != nullptr) {
    page += "<p style=\"color: #606060; word-break: break-all\">" + EscapeHtml(failedAddress) + "</p>";
  }
  page += "</body></html>";
  if (failedAddress != nullptr) {
    webkit_web_view_load_alternate_html(view, page.c_str(), failedAddress, nullptr);
  } else {
    webkit_web_view_load_html(view, page.c_str(), nullptr);
  }
}
