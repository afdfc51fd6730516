// A picture box: a JPEG picture carried in the program, shown unscaled from
// the box's top-left corner or stretched to fill it. Windowless, as a label
// is: where the two overlap, the one higher in the definition is drawn on
// top. A picture that cannot be decoded leaves the box empty.
#pragma once

#include <wx/window.h>

#include "core/window_definition.h"

wxWindow* NewPictureBox(wxWindow* parent, const ControlDefinition& definition);
