// A drop-down list as the definitions mean it: picked from, never typed in.
// Opened, it shows below its box (above when the screen has no room below),
// as wide as the box, and reaches no further than the definition's
// drop-down height from the box's top; items beyond that scroll.
#pragma once

#include <wx/choice.h>

#include "core/window_definition.h"

wxChoice* NewDropDownList(wxWindow* parent, const ControlDefinition& definition);
