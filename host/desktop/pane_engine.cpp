#include "host/desktop/pane_engine.h"

#include <glib.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/desktop/executable_directory.h"
#include "host/desktop/pane_construction.h"

namespace {

enum class State { NotStarted, Checking, Ready } state = State::NotStarted;
bool sandboxed = false;
std::vector<std::function<void()>> waiting;
GPid check = 0;
guint bound = 0;
bool tooSlow = false;

// The check bounds itself to 20 s; one that hangs before it can (a display
// that never answers) is ended here.
constexpr guint kCheckBoundSeconds = 30;

void Decide(bool sandbox, const std::string& why) {
  if (!sandbox) std::fprintf(stderr, "varnelo: the pages run without a sandbox: %s\n", why.c_str());
  sandboxed = sandbox;
  ConstructPanesOurWay(sandbox);
  state = State::Ready;
  // The panes' views at the next idle: making the context and a view each
  // hold the event loop for some 50 ms, and what the user did meanwhile is
  // handled between the two.
  g_idle_add(+[](gpointer) -> gboolean {
    for (auto& ready : std::exchange(waiting, {})) ready();
    return G_SOURCE_REMOVE;
  }, nullptr);
}

std::string Ending(gint status) {
  if (tooSlow) return "the sandbox check took over " + std::to_string(kCheckBoundSeconds) + " s";
  if (WIFSIGNALED(status)) return "the sandbox check ended by signal " + std::to_string(WTERMSIG(status));
  return "the sandbox check ended with exit code " + std::to_string(WEXITSTATUS(status));
}

void StartCheck() {
  state = State::Checking;
  const std::string program = ExecutableDirectory() + "/varnelo-sandbox-check";
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  GError* error = nullptr;
  // Its own output (the engine's reasons) goes to the program's.
  if (!g_spawn_async(nullptr, argv, nullptr,
                     GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr,
                     nullptr, &check, &error)) {
    const std::string why = std::string("the sandbox check could not start: ") + error->message;
    g_error_free(error);
    Decide(false, why);
    return;
  }
  bound = g_timeout_add_seconds(kCheckBoundSeconds, +[](gpointer) -> gboolean {
    bound = 0;
    tooSlow = true;
    kill(check, SIGKILL);
    return G_SOURCE_REMOVE;
  }, nullptr);
  g_child_watch_add(check, +[](GPid pid, gint status, gpointer) {
    g_spawn_close_pid(pid);
    if (bound != 0) g_source_remove(bound);
    bound = 0;
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    Decide(started, started ? std::string() : Ending(status));
  }, nullptr);
}

}  // namespace

void WhenEngineReady(std::function<void()> ready) {
  if (state == State::Ready) {
    ready();
    return;
  }
  waiting.push_back(std::move(ready));
  if (state == State::NotStarted) StartCheck();
}

bool PanesAreSandboxed() { return sandboxed; }

void EndSandboxCheck() {
  if (state == State::Checking && check != 0) kill(check, SIGKILL);
}
