#include "host/desktop/pane_construction.h"

#include <webkit2/webkit2.h>

#include <cstring>
#include <vector>

namespace {

using Constructor = GObject* (*)(GType, guint, GObjectConstructParam*);
Constructor webViewConstructor = nullptr;
WebKitWebContext* paneContext = nullptr;  // for the life of the process
enum class Sandbox { Undecided, On, Unavailable } sandbox = Sandbox::Undecided;

// bubblewrap as the engine runs it, asked for the namespaces the engine asks
// for: where it cannot make them (no user namespaces, some containers), the
// engine's web process would never start and the pane would show nothing.
bool SandboxCanStart() {
  const char* bwrap = "/usr/bin/bwrap";
  if (!g_file_test(bwrap, G_FILE_TEST_IS_EXECUTABLE) ||
      !g_file_test("/usr/bin/xdg-dbus-proxy", G_FILE_TEST_IS_EXECUTABLE)) {
    return false;
  }
  const char* argv[] = {bwrap, "--unshare-user-try", "--unshare-pid", "--unshare-net",
                        "--unshare-uts", "--unshare-ipc", "--die-with-parent",
                        "--ro-bind", "/", "/", "true", nullptr};
  gint status = 0;
  const gboolean ran = g_spawn_sync(
      nullptr, const_cast<char**>(argv), nullptr,
      GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
      nullptr, nullptr, nullptr, nullptr, &status, nullptr);
  return ran && g_spawn_check_wait_status(status, nullptr);
}

// Decided as the first view is made, before the engine starts a web process:
// the window is on the screen by then, and the start is not held up.
void DecideSandbox() {
  if (sandbox != Sandbox::Undecided) return;
  sandbox = SandboxCanStart() ? Sandbox::On : Sandbox::Unavailable;
  if (sandbox == Sandbox::On) webkit_web_context_set_sandbox_enabled(paneContext, TRUE);
}

GObject* ConstructPane(GType type, guint count, GObjectConstructParam* params) {
  DecideSandbox();
  std::vector<GObjectConstructParam> adjusted(params, params + count);
  GValue policies = G_VALUE_INIT;
  GValue context = G_VALUE_INIT;
  for (GObjectConstructParam& param : adjusted) {
    const char* name = param.pspec->name;
    // A value given for an unset property is the shared default: replaced
    // by a value of our own, never changed.
    if (std::strcmp(name, "website-policies") == 0 && g_value_get_object(param.value) == nullptr) {
      g_value_init(&policies, WEBKIT_TYPE_WEBSITE_POLICIES);
      g_value_take_object(&policies, webkit_website_policies_new_with_policies(
                                         "autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
      param.value = &policies;
    } else if (std::strcmp(name, "web-context") == 0 && g_value_get_object(param.value) == nullptr) {
      g_value_init(&context, WEBKIT_TYPE_WEB_CONTEXT);
      g_value_set_object(&context, paneContext);
      param.value = &context;
    }
  }
  GObject* view = webViewConstructor(type, count, adjusted.data());
  if (G_IS_VALUE(&policies)) g_value_unset(&policies);
  if (G_IS_VALUE(&context)) g_value_unset(&context);
  return view;
}

}  // namespace

void ConstructPanesOurWay() {
  if (webViewConstructor != nullptr) return;
  WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(memory, kPageMemoryLimitMiB);
  // The engine gives back what it can from half the bound on, harder from
  // three quarters; a page that still reaches the bound is ended. Checked
  // twice a second: a page allocating without end takes hundreds of
  // megabytes a second, and what it takes between two checks is overshoot
  // (checked once a second, it went 650 to 750 MiB past the bound). Each
  // check reads the process's whole memory map: most of what an idle pane
  // costs, 0.6 % of a core.
  // Strict first: the engine refuses a conservative threshold that is not
  // below the strict one, and its default strict one is 0.5.
  webkit_memory_pressure_settings_set_strict_threshold(memory, 0.75);
  webkit_memory_pressure_settings_set_conservative_threshold(memory, 0.5);
  webkit_memory_pressure_settings_set_kill_threshold(memory, 1.0);
  webkit_memory_pressure_settings_set_poll_interval(memory, 0.5);
  WebKitWebsiteDataManager* nothingKept = webkit_website_data_manager_new_ephemeral();
  paneContext = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager",
                                                nothingKept, "memory-pressure-settings", memory,
                                                nullptr));
  g_object_unref(nothingKept);
  webkit_memory_pressure_settings_free(memory);
  // The class stays referenced for the life of the process.
  auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
  webViewConstructor = viewClass->constructor;
  viewClass->constructor = ConstructPane;
}

bool PanesAreSandboxed() {
  DecideSandbox();
  return sandbox == Sandbox::On;
}
