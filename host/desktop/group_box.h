// A group box: a frame that carries the controls whose parent it is, placed
// relative to its own top-left corner, so that moving it moves them all.
#pragma once

#include <wx/window.h>

#include "core/window_definition.h"

wxWindow* NewGroupBox(wxWindow* parent, const ControlDefinition& definition);
