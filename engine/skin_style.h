// The GTK style sheet that carries a skin. Plain text, no toolkit: the
// engine hands it to GTK.
#pragma once

#include <string>

#include "engine/skin_format.h"

namespace skin {

// Colours backgrounds, borders and the text of buttons, entries and lists,
// and the default text colour through the window, which a label inherits
// only when the program gave it no colour of its own. No rule gives a label
// a colour.
std::string ColourSheet(const Skin& skin);

// The skin's font and corner radius; empty when it sets neither.
std::string ShapeSheet(const Skin& skin);

}  // namespace skin
