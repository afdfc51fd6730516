#include "host/desktop/pane_autoplay.h"

#include <webkit2/webkit2.h>

#include <cstring>
#include <vector>

namespace {

using Constructor = GObject* (*)(GType, guint, GObjectConstructParam*);
Constructor webViewConstructor = nullptr;

// The autoplay policy is the web view's construct-only "website-policies",
// and wxWebView constructs its view itself, so the policies are supplied as
// the view is constructed, unless whoever constructs it gave some.
GObject* ConstructAllowingSound(GType type, guint count, GObjectConstructParam* params) {
  std::vector<GObjectConstructParam> adjusted(params, params + count);
  GValue policies = G_VALUE_INIT;
  for (GObjectConstructParam& param : adjusted) {
    if (std::strcmp(param.pspec->name, "website-policies") != 0) continue;
    if (g_value_get_object(param.value) != nullptr) break;
    g_value_init(&policies, WEBKIT_TYPE_WEBSITE_POLICIES);
    g_value_take_object(&policies, webkit_website_policies_new_with_policies(
                                       "autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    // A copy: the value given for an unset property is the shared default.
    param.value = &policies;
    break;
  }
  GObject* view = webViewConstructor(type, count, adjusted.data());
  if (G_IS_VALUE(&policies)) g_value_unset(&policies);
  return view;
}

}  // namespace

void AllowPanesToPlayWithSound() {
  if (webViewConstructor != nullptr) return;
  // The class stays referenced for the life of the process.
  auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
  webViewConstructor = viewClass->constructor;
  viewClass->constructor = ConstructAllowingSound;
}
