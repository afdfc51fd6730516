/*
 * Pumps the wx event loop in 5 ms slices for up to 20 seconds. It counts GTK draw signals to tell
 * when a queued repaint has been done, with Repainted built on RunToolkitUntil.
 */
#include "tools/window_paint.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

bool RunToolkitUntil(const std::function<bool()>& done) {
  // Generous: a busy machine may take seconds to start a pane's web process.
  for (wxStopWatch clock; clock.Time() < 20000;) {
    wxTheApp->Yield(true);
    if (done()) return true;
    wxMilliSleep(5);
  }
  return false;
}

bool Repainted(GtkWidget* window) {
  int painted = 0;
  // The counter lives on this stack frame, so the handler is disconnected before returning,
  // whether a draw came or not. Returning FALSE lets the window's own drawing go on.
  const gulong handler = g_signal_connect(window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer count) {
                                            ++*static_cast<int*>(count);
                                            return FALSE;
                                          }),
                                          &painted);
  gtk_widget_queue_draw(window);
  const bool done = RunToolkitUntil([&painted] { return painted > 0; });
  g_signal_handler_disconnect(window, handler);
  return done;
}

void NoStyleTransitions() {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, "* { transition: none; }", -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_USER);
  // The screen keeps its own reference, so the provider stays in force after this unref.
  g_object_unref(provider);
}
