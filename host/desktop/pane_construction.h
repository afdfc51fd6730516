// How every browser pane's web view is made. What matters here is
// construct-only, and wxWebView constructs its view itself: it is supplied
// as the view is constructed, unless whoever constructs it gave it.
#pragma once

// - Pages may start media with its sound on. The user asked to play by
//   pressing the play button, and a parsing service's player starts its
//   video unmuted; WebKitGTK's default would refuse that (NotAllowedError),
//   where the original platform's browser control let it play.
// - The view lives in a web context of the program's own that keeps nothing
//   on disk: no cache of the pages (which would keep every address the user
//   typed), no cookies, local storage, IndexedDB, HSTS or media keys. The
//   program keeps no settings, and the pages are outside services'.
// - The engine's web processes run in WebKitGTK's sandbox (bubblewrap and its
//   D-Bus proxy): their own namespaces, no new privileges, a system call
//   filter, and none of the user's files beyond what the engine needs.
// - A web process is held to kPageMemoryLimitMiB: one that reaches it is
//   ended by the engine (the pane then says so, see BrowserPane).
// Call once, before the first pane is created.
void ConstructPanesOurWay();

// The bound on a page's web process. The heaviest player pages played a
// 1080p stream in under 500 MiB (the README gives the figures): four times
// that leaves them room, and no page takes a machine's memory.
inline constexpr unsigned kPageMemoryLimitMiB = 2048;

// Where bubblewrap cannot make its namespaces (no user namespaces, some
// containers) the sandbox cannot start, and a sandboxed web process would
// never start either: the pane would show nothing, and the program would be
// useless. The pages then run unsandboxed, and the pane says so (see
// BrowserPane); false then.
bool PanesAreSandboxed();
