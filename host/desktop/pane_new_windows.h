// Windows that pages in the browser pane ask for: window.open, links with a
// target of their own, forms aimed at a new window.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

// The pane opens no window of its own. A request made on the user's click
// goes to `userAsked` with its address (UTF-8; empty for about:blank), one
// made by a page on its own is refused, and the page's window.open returns
// null either way. Replaces the toolkit's handling: through it WebKitGTK
// 2.50 aborts the process on such a click. `owner` is what the toolkit's
// own handlers were given as data.
void RouteNewWindows(WebKitWebView* view, gpointer owner,
                     std::function<void(const std::string& address)> userAsked);
