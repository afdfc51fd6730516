#include "host/desktop/pane_construction.h"

#include <webkit2/webkit2.h>

#include <cstring>
#include <vector>

#include "host/desktop/pane_context.h"

namespace {

using Constructor = GObject* (*)(GType, guint, GObjectConstructParam*);
Constructor webViewConstructor = nullptr;
WebKitWebContext* paneContext = nullptr;  // for the life of the process

GObject* ConstructPane(GType type, guint count, GObjectConstructParam* params) {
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

void ConstructPanesOurWay(bool sandboxed) {
  if (webViewConstructor != nullptr) return;
  paneContext = NewPaneContext(sandboxed);
  // The class stays referenced for the life of the process.
  auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
  webViewConstructor = viewClass->constructor;
  viewClass->constructor = ConstructPane;
}
