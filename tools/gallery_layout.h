// Where the skin gallery puts each window picture: a grid of tiles, each
// with its skin's number in a band below it. Plain arithmetic, shared by the
// gallery tool and the test that reads its picture back.
#pragma once

namespace gallery {

inline constexpr int kColumns = 14;
inline constexpr int kTileWidth = 200;     // the 380 px wide update window at about half its size
inline constexpr int kCaptionHeight = 18;  // the band below a tile that holds its number
inline constexpr int kGap = 8;             // between tiles, and around the whole grid

struct Place {
  int left = 0, top = 0;
};

// The height of a tile showing a window of this size at kTileWidth.
constexpr int TileHeight(int windowWidth, int windowHeight) {
  return windowWidth <= 0 ? 0 : (windowHeight * kTileWidth + windowWidth / 2) / windowWidth;
}

// The top left corner of tile `index`, counted from 0, row by row.
constexpr Place TilePlace(int index, int tileHeight) {
  return Place{kGap + (index % kColumns) * (kTileWidth + kGap),
               kGap + (index / kColumns) * (tileHeight + kCaptionHeight + kGap)};
}

struct Size {
  int width = 0, height = 0;
};

// The whole picture for `count` tiles: as many columns as needed, up to
// kColumns, as many rows as they fill.
constexpr Size SheetSize(int count, int tileHeight) {
  const int columns = count < kColumns ? count : kColumns;
  const int rows = (count + kColumns - 1) / kColumns;
  return Size{kGap + columns * (kTileWidth + kGap), kGap + rows * (tileHeight + kCaptionHeight + kGap)};
}

}  // namespace gallery
