// varnelo-bench-help-scroll [SCREENSHOT]: opens HelpWindow through the
// desktop host and sweeps its scroll bar from 0 to the last position one step
// at a time, as a drag of the thumb does: each new value goes through the
// bar's own adjustment, so the window's scroll handler moves the panel
// through the host. The next step starts only once a frame has been painted
// with the panel in its new place and the X server has drawn it.
//
// A step's time is the work it costs: the handler's run, plus the frame that
// shows it, from the frame clock's before-paint to the X server done drawing.
// The wait between the two for the frame clock's next tick (GTK paints at
// most once a refresh interval, 16.7 ms here) is no work; it is printed apart,
// as the latency from the new value to the painted frame, whose worst case
// shows whether a step ever missed the next frame.
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "help/help_window.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/scroll_bar.h"
#include "tests/window/screen_test.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The outermost control of that size.
wxWindow* FindBySize(wxWindow* parent, wxSize size) {
  for (wxWindow* child : parent->GetChildren()) {
    if (child->GetSize() == size) return child;
    if (wxWindow* found = FindBySize(child, size)) return found;
  }
  return nullptr;
}

// The bar itself inside the control (which adds arrow buttons around it).
GtkRange* RangeIn(GtkWidget* widget) {
  if (GTK_IS_RANGE(widget)) return GTK_RANGE(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkRange* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = RangeIn(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

// The window's frames: those in which it was drawn, and when the last of
// them began and was done.
struct Frames {
  GtkWidget* window = nullptr;
  bool drawn = false;  // in the frame being painted
  int painted = 0;     // frames in which the window was drawn
  Clock::time_point began, done;
};

bool RunUntil(const std::function<bool()>& finished, std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  while (!finished()) {
    if (Clock::now() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(100);
  }
  return true;
}

double Percentile(std::vector<double> values, int percent) {
  std::sort(values.begin(), values.end());
  const std::size_t rank = (values.size() * percent + 99) / 100;  // nearest rank
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

int Fail(const char* what, int position = -1) {
  std::fprintf(stderr, "varnelo-bench-help-scroll: %s", what);
  if (position >= 0) std::fprintf(stderr, " (position %d)", position);
  std::fputc('\n', stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argv[0], nullptr};
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(toolkitArgc, toolkitArgv) || !wxTheApp->CallOnInit()) return Fail("no display");
  DesktopHost host;
  host.Initialise();
  host.LoadWindow(HelpWindow, false);
  wxWindow* frame = wxTopLevelWindows.IsEmpty() ? nullptr : wxTopLevelWindows.GetLast()->GetData();
  ScrollBar* bar = frame == nullptr ? nullptr : FindIn<ScrollBar>(frame);
  if (bar == nullptr) return Fail("HelpWindow or its scroll bar was not built");
  GtkRange* range = RangeIn(bar->GetHandle());
  if (range == nullptr) return Fail("the scroll bar holds no range");
  // The group box the handler moves.
  wxWindow* panel = FindBySize(frame, wxSize(576, 1128));
  if (panel == nullptr) return Fail("HelpWindow has no 576 x 1128 panel");

  Frames frames{.window = frame->GetHandle()};
  g_signal_connect_after(frames.window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) {
                           static_cast<Frames*>(data)->drawn = true;
                           return FALSE;
                         }),
                         &frames);
  if (!RunUntil([&] { return gtk_widget_get_mapped(frames.window) && frames.drawn; },
                std::chrono::seconds(20))) {
    return Fail("HelpWindow was never drawn");
  }
  GdkFrameClock* frameClock = gtk_widget_get_frame_clock(frames.window);
  g_signal_connect(frameClock, "before-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
                     auto* seen = static_cast<Frames*>(data);
                     seen->drawn = false;
                     seen->began = Clock::now();
                   }),
                   &frames);
  g_signal_connect(frameClock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
                     auto* seen = static_cast<Frames*>(data);
                     if (!seen->drawn) return;
                     gdk_display_sync(gtk_widget_get_display(seen->window));  // drawn by the server
                     seen->done = Clock::now();
                     ++seen->painted;
                   }),
                   &frames);
  // The first frames of a new window are not the ones measured.
  RunUntil([] { return false; }, std::chrono::milliseconds(1000));

  GtkAdjustment* adjustment = gtk_range_get_adjustment(range);
  const int last = static_cast<int>(gtk_adjustment_get_upper(adjustment) -
                                    gtk_adjustment_get_page_size(adjustment));
  std::vector<double> work, latency;
  // From the top (the bar opens one step below it) to the last position.
  for (int position = gtk_adjustment_get_value(adjustment) == 0 ? 1 : 0; position <= last;
       ++position) {
    const int before = frames.painted;
    const auto started = Clock::now();
    gtk_adjustment_set_value(adjustment, position);
    const auto handled = Clock::now();
    if (!RunUntil([&] { return frames.painted > before; }, std::chrono::seconds(5))) {
      return Fail("a step was never painted", position);
    }
    if (panel->GetPosition().y != -position) return Fail("the panel did not follow the bar", position);
    if (position == 0) continue;  // the way to the start of the sweep
    work.push_back(Ms(handled - started) + Ms(frames.done - frames.began));
    latency.push_back(Ms(frames.done - started));
  }
  if (work.empty()) return Fail("the scroll bar has no range");
  if (argc > 1) {
    // What the last step showed: the foot of the third picture.
    GdkWindow* drawn = gtk_widget_get_window(frames.window);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(drawn, 0, 0, gdk_window_get_width(drawn),
                                                 gdk_window_get_height(drawn));
    if (shot == nullptr || !gdk_pixbuf_save(shot, argv[1], "png", nullptr, nullptr)) {
      return Fail("the screenshot could not be kept");
    }
    g_object_unref(shot);
  }
  std::printf("steps=%zu last_position=%d mean_ms=%.3f p99_ms=%.3f max_ms=%.3f "
              "latency_mean_ms=%.3f latency_p99_ms=%.3f latency_max_ms=%.3f\n",
              work.size(), last, Mean(work), Percentile(work, 99),
              *std::max_element(work.begin(), work.end()), Mean(latency), Percentile(latency, 99),
              *std::max_element(latency.begin(), latency.end()));
  return 0;
}
