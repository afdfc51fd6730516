// varnelo-bench-trigger click X Y | signal PID: clicks the first mouse button
// at a point of the screen (XTest, as a user's click arrives), or sends
// SIGUSR1 to a process; prints the monotonic clock's milliseconds at the
// moment it did, to set against the demo services' report of the first frame.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int Usage() {
  std::fputs("usage: varnelo-bench-trigger click X Y | signal PID\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "click") == 0) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      std::fputs("varnelo-bench-trigger: no display\n", stderr);
      return 1;
    }
    XTestFakeMotionEvent(display, -1, std::atoi(argv[2]), std::atoi(argv[3]), CurrentTime);
    XSync(display, False);
    const double at = NowMs();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    std::printf("%.3f\n", at);
    XCloseDisplay(display);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "signal") == 0) {
    const double at = NowMs();
    if (kill(std::atoi(argv[2]), SIGUSR1) != 0) {
      std::perror("varnelo-bench-trigger");
      return 1;
    }
    std::printf("%.3f\n", at);
    return 0;
  }
  return Usage();
}
