#include "host/desktop/picture_box.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cstring>

#include "core/text.h"
#include "host/jpeg/decode_jpeg.h"

namespace {

// The picture as the box shows it, exactly the box's size; a null bitmap
// when there is none or it cannot be decoded.
wxBitmap BoxBitmap(const ControlDefinition& definition) {
  if (definition.picture == nullptr || definition.width <= 0 || definition.height <= 0) {
    return wxNullBitmap;
  }
  const auto picture = DecodeJpeg(definition.picture->Data(),
                                  static_cast<std::size_t>(definition.picture->Length()));
  if (!picture) return wxNullBitmap;

  if (definition.pictureMode == PictureMode::Stretched) {
    wxImage image(picture->width, picture->height, false);
    std::memcpy(image.GetData(), picture->pixels.data(), picture->pixels.size());
    return wxBitmap(image.Scale(definition.width, definition.height, wxIMAGE_QUALITY_HIGH));
  }
  // Natural size from the top-left corner: what lies beyond the box is cut
  // off; where the picture is smaller, the box shows through.
  wxImage image(definition.width, definition.height, true);
  image.InitAlpha();
  std::memset(image.GetAlpha(), 0, std::size_t(definition.width) * definition.height);
  const int columns = std::min(picture->width, definition.width);
  const int rows = std::min(picture->height, definition.height);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(image.GetData() + std::size_t(y) * definition.width * 3,
                picture->pixels.data() + std::size_t(y) * picture->width * 3, std::size_t(columns) * 3);
    std::memset(image.GetAlpha() + std::size_t(y) * definition.width, 0xFF, columns);
  }
  return wxBitmap(image);
}

}  // namespace

wxWindow* NewPictureBox(wxWindow* parent, const ControlDefinition& definition) {
  // wxStaticBitmap is a GtkImage here: no window of its own.
  return new wxStaticBitmap(parent, wxID_ANY, BoxBitmap(definition),
                            wxPoint(definition.left, definition.top),
                            wxSize(definition.width, definition.height));
}
