// The skin gallery's picture: window pictures made small and laid out in a
// grid (gallery_layout.h), each with its caption below it, written as PNG.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <string>
#include <vector>

namespace gallery {

struct PictureRelease {
  void operator()(GdkPixbuf* picture) const { g_object_unref(picture); }
};
using Picture = std::unique_ptr<GdkPixbuf, PictureRelease>;

struct Tile {
  std::string caption;
  Picture picture;  // already tile-sized: see TileOf
};

// A window's picture scaled to a tile, kTileWidth wide, its proportions kept.
Picture TileOf(GdkPixbuf* window);

// Writes the tiles, in order, to `path`; all must be of one size. An empty
// text, or what went wrong.
std::string WriteSheet(const std::vector<Tile>& tiles, const std::string& path);

}  // namespace gallery
