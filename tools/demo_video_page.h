// A stand-in for a video page of the video site the help window's first
// step names, for that step's screenshot: the site's name as plain text (no
// logo), a player area with the episode's title and a list of episodes.
#pragma once

#include <string>

std::string DemoVideoPage(const std::string& series, const std::string& episode);
