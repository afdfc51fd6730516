// The style sheet under every window the host builds.
#pragma once

// Makes entries, buttons and lists fit the small rectangles the definitions
// give, and scroll bars step as the definitions expect; installed once for
// the whole screen.
void InstallBaseStyle();
