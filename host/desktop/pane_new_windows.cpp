#include "host/desktop/pane_new_windows.h"

#include <utility>

#include "host/desktop/pane_scripts.h"

namespace {

using Route = std::function<void(const std::string&)>;

// WebKitGTK 2.50 drops a click on a link aimed at a new window (target
// "_blank" or the name of no frame) without asking the view at all, where a
// browser opens the window. In a world of its own, out of the pages'
// reach, this asks for that window as window.open does, within the click,
// once the page's own handlers have let the click through.
constexpr char kLinkTargetScript[] = R"script(
addEventListener('click', (event) => {
  if (event.defaultPrevented || event.button !== 0) return;
  const link = event.composedPath().find((node) =>
      (node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.href);
  if (!link) return;
  const base = document.querySelector('base[target]');
  const target = (link.getAttribute('target') ?? (base ? base.getAttribute('target') : '')).trim();
  if (['', '_self', '_top', '_parent'].includes(target.toLowerCase())) return;
  if (target.toLowerCase() !== '_blank' &&
      document.querySelector('iframe[name="' + CSS.escape(target) + '"]')) return;
  event.preventDefault();
  window.open(link.href, '_blank');
});
)script";

void Pass(const Route& route, WebKitNavigationAction* action) {
  if (!webkit_navigation_action_is_user_gesture(action)) return;
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string address = uri != nullptr ? uri : "";
  route(address == "about:blank" ? std::string() : address);
}

}  // namespace

void RouteNewWindows(WebKitWebView* view, gpointer owner, Route userAsked) {
  g_signal_handlers_disconnect_matched(view, GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                       g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW), 0, nullptr,
                                       nullptr, owner);
  auto* route = new Route(std::move(userAsked));
  const auto freeRoute = [](gpointer data, GClosure*) { delete static_cast<Route*>(data); };
  // A link or form aimed at another window asks here first: refused here,
  // no window is ever created for it.
  g_signal_connect_data(
      view, "decide-policy",
      G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                     gpointer data) -> gboolean {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
        Pass(*static_cast<Route*>(data), webkit_navigation_policy_decision_get_navigation_action(
                                             WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }),
      route, freeRoute, GConnectFlags(0));
  AddPaneScript(view, kLinkTargetScript);
  // window.open asks for the new view itself.
  g_signal_connect(view, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction* action,
                                  gpointer data) -> GtkWidget* {
                     Pass(*static_cast<Route*>(data), action);
                     return nullptr;
                   }),
                   route);
}
