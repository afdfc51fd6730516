// Builds a real, still hidden frame from a window definition: every control
// at its exact pixel place and size, in the definition's stacking order.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <map>
#include <string>

#include "core/window_definition.h"

struct BuiltWindow {
  wxFrame* frame = nullptr;  // owned by the toolkit: destroyed by closing
  std::map<std::string, wxWindow*, std::less<>> controls;  // by definition name (GBK)
};

// Returns a window with frame == nullptr when the toolkit could not create it.
BuiltWindow BuildWindow(const WindowDefinition& definition, bool modal);
