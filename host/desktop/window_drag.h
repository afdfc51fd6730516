// Windows that drag anywhere: pressing the left button on the background,
// on a group box or on a picture box moves the whole window through the
// window manager, as its title bar does. On any other control (a label, a
// scroll bar, a button) the button acts as usual.
#pragma once

#include <wx/toplevel.h>

#include <map>
#include <string>

#include "core/window_definition.h"

// `client` is the window's client panel; `controls` its controls by name.
void DragAnywhere(wxTopLevelWindow* window, wxWindow* client, const WindowDefinition& definition,
                  const std::map<std::string, wxWindow*, std::less<>>& controls);
