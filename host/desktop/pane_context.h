// The web context every browser pane's view lives in, and the one the
// sandbox check (varnelo-sandbox-check) starts its web process in: the same
// settings, so that the check's web process is started as the panes' are.
#pragma once

#include <webkit2/webkit2.h>

// The bound on a page's web process. The heaviest player pages played a
// 1080p stream in under 500 MiB (the README gives the figures): four times
// that leaves them room, and no page takes a machine's memory.
inline constexpr unsigned kPageMemoryLimitMiB = 2048;

// A new context that keeps nothing on disk (no cache of the pages, which
// would keep every address the user typed, no cookies, local storage,
// IndexedDB, HSTS or media keys) and holds each web process to
// kPageMemoryLimitMiB. With `sandboxed`, its web processes run in WebKitGTK's
// sandbox (bubblewrap and its D-Bus proxy).
WebKitWebContext* NewPaneContext(bool sandboxed);
