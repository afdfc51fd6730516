// Waiting for the toolkit to put a window on the screen: for the programs
// that take pictures of windows, the gallery tool and the real-window tests.
#pragma once

#include <gtk/gtk.h>

#include <functional>

// Runs the toolkit until `done` holds; false when it still does not after
// some seconds.
bool RunToolkitUntil(const std::function<bool()>& done);

// Asks for the whole window to be painted again and waits until it has
// been: styles changed before are then on the screen.
bool Repainted(GtkWidget* window);

// Stops the theme easing controls from one look to the next, so that a
// frame painted after a change of styles shows the change whole.
void NoStyleTransitions();
