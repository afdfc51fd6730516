// How every browser pane's web view is made. What matters here is
// construct-only, and wxWebView constructs its view itself: it is supplied
// as the view is constructed, unless whoever constructs it gave it.
#pragma once

// - Pages may start media with its sound on. The user asked to play by
//   pressing the play button, and a parsing service's player starts its
//   video unmuted; WebKitGTK's default would refuse that (NotAllowedError),
//   where the original platform's browser control let it play.
// - The view lives in the panes' web context (pane_context.h): nothing kept
//   on disk, each web process's memory bounded, and the pages sandboxed
//   where they can be.
// Call once, before the first pane is created; `sandboxed`: whether the
// pages run in WebKitGTK's sandbox (pane_engine.h decides).
void ConstructPanesOurWay(bool sandboxed);
