// What the pane says of itself in place of a page: a sandbox it could not
// start, a page it stopped, a page that could not be opened.
#pragma once

#include <webkit2/webkit2.h>

// Shows `message` (UTF-8 text) in the view. With `failedAddress`, in place
// of that address's page, which it names below the message.
void ShowPaneNotice(WebKitWebView* view, const char* message, const char* failedAddress = nullptr);
