/*
 * Registers the source as a user script in the pane's world on the view's user content manager,
 * then drops the local reference.
 */
#include "host/desktop/pane_scripts.h"

void AddPaneScript(WebKitWebView* view, const char* source) {
  WebKitUserScript* script = webkit_user_script_new_for_world(
      source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      kPaneScriptWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
  webkit_user_script_unref(script);
}
