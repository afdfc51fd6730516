// Scripts of the pane's own in the pages: in a world of their own, which the
// pages' scripts neither see nor reach, while both share the page's elements.
#pragma once

#include <webkit2/webkit2.h>

inline constexpr char kPaneScriptWorld[] = "varnelo";

// Runs `source` in every frame of every page the view loads, before the
// page's own scripts.
void AddPaneScript(WebKitWebView* view, const char* source);
