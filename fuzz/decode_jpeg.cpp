// JPEG decoding over any bytes, as the help window's pictures reach it. A
// picture it gives is whole: within the size limits, three bytes a pixel,
// and the same on a second decoding of the same bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/require.h"
#include "host/jpeg/decode_jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = DecodeJpeg(data, size);
  if (!picture) return 0;
  Require(picture->width > 0 && picture->height > 0, "a picture has pixels");
  Require(picture->width <= kLargestJpegSide && picture->height <= kLargestJpegSide,
          "no side beyond the limit");
  Require(std::int64_t{picture->width} * picture->height <= kLargestJpegPixels,
          "no more pixels than the limit");
  Require(picture->pixels.size() == std::size_t(picture->width) * picture->height * 3,
          "three bytes a pixel, no more and no less");
  const auto again = DecodeJpeg(data, size);
  Require(again && again->pixels == picture->pixels, "the same bytes decode to the same picture");
  return 0;
}
