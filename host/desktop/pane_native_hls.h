// HLS given straight to a <video> element plays in the browser pane, as it
// does in Safari and Chromium; many pages rely on it.
#pragma once

// WebKitGTK can play HLS through GStreamer's demuxers (gstreamer1.0-plugins-bad),
// but keeps it off unless its web processes find a switch in their
// environment, which they inherit from this one. Call once, before the
// first pane is created.
void EnableNativeHls();
