// The system's WebBrowser control (IWebBrowser2) as a pane's engine: in
// place in the pane's window, held by a small OLE container of our own.
//
// Nothing is written to the registry: without a FEATURE_BROWSER_EMULATION
// entry for the program, Windows runs the control in IE 7 document mode
// (pages without a DOCTYPE in quirks mode), whatever Internet Explorer the
// machine has.
#pragma once

#include <memory>

#include "host/win32/pane/pane_engine.h"

// The control in place over the whole client area of `pane`; null when the
// system has no WebBrowser control or it would not start. Needs OLE
// initialised on this thread (OleInitialize).
std::unique_ptr<PaneEngine> StartWebBrowserEngine(HWND pane, PaneEngineEvents events);
