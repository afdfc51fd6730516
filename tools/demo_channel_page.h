// The page a demo channel answers with: the channel, the video address it was
// asked for, and an HTML5 player on the project's test stream that reports
// how it plays to the service it came from.
#pragma once

#include <string>

enum class DemoPlayer {
  File,  // the player's source is one MP4 file
  MediaSource,  // the page's script feeds it fMP4 segments of an HLS playlist
};

std::string DemoChannelPage(int channel, DemoPlayer player, const std::string& requestTarget,
                            const std::string& videoAddress);
