// varnelo-sandbox-check: starts one sandboxed web process as the browser
// pane would, loads a page in it, and exits 0 once it has. Run by the
// program before its first pane's web process (pane_engine.h): where the
// sandbox cannot start (bubblewrap refused by the system, or by paths it
// binds, such as a home directory under /var/tmp), WebKitGTK ends the
// process that asked with a fatal error, and that process is this one, not
// the program. Any other ending means the same: the sandbox is unusable.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "host/desktop/pane_context.h"

namespace {

enum ExitCode { kStarted = 0, kProcessFailed = 1, kNoDisplay = 2, kTooSlow = 3 };

// A sandboxed start takes well under a second; on a loaded machine, seconds.
constexpr guint kBoundSeconds = 20;

[[noreturn]] void End(ExitCode code, const char* why) {
  if (why != nullptr) std::fprintf(stderr, "varnelo-sandbox-check: %s\n", why);
  std::fflush(stderr);
  _exit(code);  // at once: nothing of the engine's needs an orderly end here
}

}  // namespace

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) End(kNoDisplay, "no display");
  WebKitWebContext* context = NewPaneContext(true);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  g_object_ref_sink(view);
  g_signal_connect(view, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                     if (event == WEBKIT_LOAD_FINISHED) End(kStarted, nullptr);
                   }),
                   nullptr);
  g_signal_connect(view, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char*, GError* error, gpointer) -> gboolean {
                     End(kProcessFailed, error->message);
                   }),
                   nullptr);
  g_signal_connect(view, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer) {
                     End(kProcessFailed, "the web process ended");
                   }),
                   nullptr);
  g_timeout_add_seconds(kBoundSeconds, +[](gpointer) -> gboolean {
    End(kTooSlow, "no page within the time bound");
  }, nullptr);
  webkit_web_view_load_html(view, "<!DOCTYPE html><title>sandbox</title>", nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return kProcessFailed;
}
