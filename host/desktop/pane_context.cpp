#include "host/desktop/pane_context.h"

WebKitWebContext* NewPaneContext(bool sandboxed) {
  WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(memory, kPageMemoryLimitMiB);
  // The engine gives back what it can from half the bound on, harder from
  // three quarters; a page that still reaches the bound is ended. Checked
  // twice a second: a page allocating without end takes hundreds of
  // megabytes a second, and what it takes between two checks is overshoot.
  // Each check reads the process's whole memory map: most of what an idle
  // pane costs, 0.6 % of a core.
  // Strict first: the engine refuses a conservative threshold that is not
  // below the strict one, and its default strict one is 0.5.
  webkit_memory_pressure_settings_set_strict_threshold(memory, 0.75);
  webkit_memory_pressure_settings_set_conservative_threshold(memory, 0.5);
  webkit_memory_pressure_settings_set_kill_threshold(memory, 1.0);
  webkit_memory_pressure_settings_set_poll_interval(memory, 0.5);
  WebKitWebsiteDataManager* nothingKept = webkit_website_data_manager_new_ephemeral();
  auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager",
                                                  nothingKept, "memory-pressure-settings", memory,
                                                  nullptr));
  g_object_unref(nothingKept);
  webkit_memory_pressure_settings_free(memory);
  webkit_web_context_set_sandbox_enabled(context, sandboxed);
  return context;
}
