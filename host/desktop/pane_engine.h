// The browser engine, made ready for the panes once, after the first window
// is on the screen: the window first, the engine after.
//
// Whether the pages can run in WebKitGTK's sandbox is decided by what the
// engine itself does: varnelo-sandbox-check, beside the program, starts one
// sandboxed web process. Where that fails (no user namespaces, a container,
// bubblewrap refusing a path it binds, such as a home directory under
// /var/tmp), the engine would end the program at its first page with a
// fatal error; the check's process dies in its place, and the pages run
// unsandboxed (the pane says so).
#pragma once

#include <functional>

// Runs `ready` from the event loop once the engine is ready for panes, at
// once if it already is. The first call starts the check.
void WhenEngineReady(std::function<void()> ready);

// Whether the panes' web processes run sandboxed; false until ready.
bool PanesAreSandboxed();

// Ends the check if it still runs: the program is ending.
void EndSandboxCheck();
