// varnelo-start-timer TITLE PROGRAM [ARGUMENTS...]: starts PROGRAM and
// prints how long after its exec its window titled TITLE was mapped, then,
// once the memory of the program and of the processes it started (the
// browser engine's) has settled, their resident sizes; then ends them all.
//
// "Mapped" is the MapNotify of the program's own window as the X server
// sends it: watched from outside, since the program reads nothing from its
// environment and so cannot be asked to say when. The watch (structure
// events of every new top-level window) is in place before the fork.
//
// Prints one line: map_ms=... map_cpu_ms=... engine_ms=... program_kb=...
// engine_kb=... engine_processes=N, where map_cpu_ms is the processor time
// the program's own threads had used when its window was mapped (its share
// of the work, steadier than the wall time on a machine the engine's
// processes also load), and engine_ms when the browser engine's web process
// had been started (watched every 2 ms, so up to 2 ms late): before the
// window maps or after it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/process_memory.h"

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The /proc directories of the process's threads, none once it has gone.
std::filesystem::directory_iterator Threads(pid_t pid) {
  std::error_code error;
  return std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error);
}

// Processor time used so far by every thread of the process, from the
// scheduler's own count (nanoseconds), not the 10 ms ticks of /proc/PID/stat.
double ProcessorMs(pid_t pid) {
  double total = 0;
  for (const auto& task : Threads(pid)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double ranNs = 0;
    if (schedstat >> ranNs) total += ranNs / 1e6;
  }
  return total;
}

std::string ProcessName(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// Whether the program has started its pane's web process: a process of the
// engine's among its descendants (in the sandbox, bubblewrap's child), and
// not the one its sandbox check starts for itself. The kernel keeps 15
// bytes of a process's name.
bool EngineStarted(pid_t program) {
  std::vector<pid_t> pending{program};
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    for (const auto& task : Threads(pid)) {
      std::ifstream children(task.path() / "children");
      for (pid_t child = 0; children >> child;) {
        const std::string name = ProcessName(child);
        if (name.starts_with("WebKitWebProces")) return true;
        if (!name.starts_with("varnelo-sandbox")) pending.push_back(child);
      }
    }
  }
  return false;
}

// Windows come and go while a program starts: a request on one that has
// just gone is no fault here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string WindowTitle(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

long WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

bool IsOurs(Display* display, Window window, const std::string& title, pid_t pid) {
  return WindowTitle(display, window) == title && WindowPid(display, window) == pid;
}

// Waits for the next X event up to the deadline; false when it passed.
bool NextEvent(Display* display, XEvent& event, double deadline) {
  while (XPending(display) == 0) {
    const double left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd watched{ConnectionNumber(display), POLLIN, 0};
    poll(&watched, 1, static_cast<int>(left) + 1);
  }
  XNextEvent(display, &event);
  return true;
}

// Ends the program and everything it started; as the subreaper, this
// process inherits and reaps the engine's processes once the program is gone.
void EndAll(pid_t program) {
  std::vector<pid_t> started = Descendants(program);
  started.push_back(program);
  for (pid_t pid : started) kill(pid, SIGTERM);
  const double deadline = NowMs() + 10'000;
  while (NowMs() < deadline) {
    if (waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (pid_t pid : started) kill(pid, SIGKILL);
  while (waitpid(-1, nullptr, 0) > 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: varnelo-start-timer TITLE PROGRAM [ARGUMENTS...]\n", stderr);
    return 2;
  }
  const std::string title = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("varnelo-start-timer: no display\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  prctl(PR_SET_CHILD_SUBREAPER, 1);

  const double started = NowMs();
  const pid_t program = fork();
  if (program == 0) {
    execv(argv[2], argv + 2);
    std::perror("exec");
    _exit(127);
  }

  double mapped = -1;
  double mappedCpu = -1;
  double engine = -1;
  const double deadline = started + 60'000;
  const auto watchEngine = [&] {
    if (engine < 0 && EngineStarted(program)) engine = NowMs();
  };
  const auto markMapped = [&] {
    mapped = NowMs();
    mappedCpu = ProcessorMs(program);
  };
  XEvent event;
  while (mapped < 0 && NowMs() < deadline) {
    watchEngine();
    if (!NextEvent(display, event, std::min(deadline, NowMs() + 2))) continue;
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      const Window window = event.xcreatewindow.window;
      XSelectInput(display, window, StructureNotifyMask);
      XSync(display, False);
      // Mapped before the selection took hold: the moment is now, at worst late.
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, window, &attributes) &&
          attributes.map_state != IsUnmapped && IsOurs(display, window, title, program)) {
        markMapped();
      }
    } else if (event.type == MapNotify && event.xmap.event == event.xmap.window &&
               IsOurs(display, event.xmap.window, title, program)) {
      markMapped();
    }
  }
  if (mapped < 0) {
    std::fprintf(stderr, "varnelo-start-timer: no window titled \"%s\" was mapped\n",
                 title.c_str());
    EndAll(program);
    return 1;
  }
  for (const double engineDeadline = NowMs() + 20'000; engine < 0 && NowMs() < engineDeadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    watchEngine();
  }
  if (engine < 0) {
    std::fputs("varnelo-start-timer: the browser engine was never started\n", stderr);
    EndAll(program);
    return 1;
  }

  const ProcessMemory memory = SettledMemory(program);
  std::printf(
      "map_ms=%.1f map_cpu_ms=%.1f engine_ms=%.1f program_kb=%ld engine_kb=%ld "
      "engine_processes=%d\n",
      mapped - started, mappedCpu, engine - started, memory.programKb, memory.engineKb,
      memory.engineProcesses);
  std::fflush(stdout);
  EndAll(program);
  XCloseDisplay(display);
  return 0;
}
