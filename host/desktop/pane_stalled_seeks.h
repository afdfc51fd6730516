// Seeks the browser engine leaves unfinished.
#pragma once

#include <webkit2/webkit2.h>

// WebKitGTK 2.50's Media Source playback sometimes never finishes a seek
// made just after the media's metadata came, before its first frame, though
// the data at the target is buffered: the element stays "seeking" at
// readyState 1 for ever. Players make such seeks at start (mpegts.js jumps
// the few milliseconds of a stream that begins past 0), and the video then
// never starts, about one time in five here. A seek that has hung on
// buffered data for a second is asked again, at the same place, which the
// engine then finishes; the page sees one seek more. From a script world of
// the pane's own, out of the pages' reach.
void FinishStalledSeeks(WebKitWebView* view);
