// Where a window built from a definition goes on the screen, and its size
// whatever frame the window manager gives it.
#pragma once

#include <wx/toplevel.h>

// Centres the window's outer frame on the primary monitor when it is first
// mapped: a window manager places new windows where it likes, whatever
// position the toolkit asked for, but honours a move of a mapped window.
// Call before Show.
void CentreOnPrimaryMonitor(wxTopLevelWindow* window, wxSize outer);
// Keeps a window built from a definition at its outer size, frame included,
// whatever frame the window manager gives it.
void KeepOuterSize(wxTopLevelWindow* window, wxSize outer);
