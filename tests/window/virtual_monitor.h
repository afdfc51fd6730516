// Gives the virtual screen a monitor of the caller's choosing. Its own file:
// Xlib's macros (None, Bool, Font...) clash with everything else.
#pragma once

// Makes the screen's first output a monitor at x,y of width x height pixels,
// marked primary, before the toolkit connects to the screen. GTK lists only
// monitors that show an output. false when the screen has no output.
bool MakePrimaryMonitor(int x, int y, int width, int height);
