/*
 * Makes the skin gallery's sheet. TileOf scales each window picture to a tile. WriteSheet checks
 * that every tile has one width and height, paints the tiles on a dark grey surface at the places
 * gallery_layout.h gives, draws each caption in the band below and writes the result as PNG. It
 * returns an empty string on success, or else a message saying what went wrong.
 */
#include "tools/gallery_sheet.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include "tools/gallery_layout.h"

namespace gallery {

namespace {

// A dark sheet, so that pale and deep skins both stand out of it.
constexpr double kSheetGrey = 0.18;
// Near-white, so the captions show on the dark sheet.
constexpr double kCaptionGrey = 0.93;

void DrawCaption(cairo_t* cairo, const std::string& caption, Place tile, int tileHeight) {
  PangoLayout* layout = pango_cairo_create_layout(cairo);
  PangoFontDescription* font = pango_font_description_from_string("Sans Bold 9");
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, caption.c_str(), -1);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  cairo_set_source_rgb(cairo, kCaptionGrey, kCaptionGrey, kCaptionGrey);
  // Centres the text in the caption band; a caption wider than kTileWidth starts left of its tile.
  cairo_move_to(cairo, tile.left + (kTileWidth - width) / 2,
                tile.top + tileHeight + (kCaptionHeight - height) / 2);
  pango_cairo_show_layout(cairo, layout);
  g_object_unref(layout);
}

}  // namespace

Picture TileOf(GdkPixbuf* window) {
  // Rounded to the nearest pixel: a 380 by 250 window gives (250 * 200 + 190) / 380 = 132.
  const int height = TileHeight(gdk_pixbuf_get_width(window), gdk_pixbuf_get_height(window));
  return Picture(gdk_pixbuf_scale_simple(window, kTileWidth, height, GDK_INTERP_BILINEAR));
}

std::string WriteSheet(const std::vector<Tile>& tiles, const std::string& path) {
  if (tiles.empty()) return "no pictures to lay out";
  // The first tile sets the height that every other tile must match.
  const int tileHeight = gdk_pixbuf_get_height(tiles.front().picture.get());
  for (const Tile& tile : tiles) {
    if (gdk_pixbuf_get_width(tile.picture.get()) != kTileWidth ||
        gdk_pixbuf_get_height(tile.picture.get()) != tileHeight) {
      return "the pictures are not all of one size";
    }
  }
  const Size sheet = SheetSize(static_cast<int>(tiles.size()), tileHeight);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet.width, sheet.height);
  cairo_t* cairo = cairo_create(surface);
  cairo_set_source_rgb(cairo, kSheetGrey, kSheetGrey, kSheetGrey);
  cairo_paint(cairo);
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    // Tiles go row by row: with 14 columns, index 15 lands in column 1 of row 1, at 8 + 208 = 216
    // pixels from the left.
    const Place place = TilePlace(static_cast<int>(index), tileHeight);
    gdk_cairo_set_source_pixbuf(cairo, tiles[index].picture.get(), place.left, place.top);
    cairo_paint(cairo);
    DrawCaption(cairo, tiles[index].caption, place, tileHeight);
  }
  // The drawing context is released before writing, and the surface is kept until the PNG is
  // written.
  cairo_destroy(cairo);
  const cairo_status_t written = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (written != CAIRO_STATUS_SUCCESS) {
    return "cannot write " + path + ": " + cairo_status_to_string(written);
  }
  return {};
}

}  // namespace gallery
