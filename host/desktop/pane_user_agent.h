// What the browser pane tells pages it is.
#pragma once

// Parsing pages choose their player's path by sniffing the user agent.
// WebKitGTK's own string names Safari and not Chrome, and players then take
// Safari's paths: DPlayer, for one, hands the playlist to the <video>
// element as Safari's native HLS wants and leaves its hls.js nothing to load.
// The pages are written and tried first for Chromium's browsers, the
// reference this pane is held to, and the pane plays what their paths ask
// of it (Media Source Extensions, and native HLS as Chromium has it too), so
// it names itself as Chromium on Linux does. A version far behind would be
// turned away as outdated by some pages.
inline constexpr char kPaneUserAgent[] =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/140.0.0.0 Safari/537.36";
