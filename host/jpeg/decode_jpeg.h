// JPEG pictures held in memory, decoded with libjpeg(-turbo) into RGB rows.
// Needs no toolkit: any host can link it. A picture that cannot be decoded
// whole gives no picture at all; nothing is printed and the process goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows top first, 3 bytes a pixel (R, G, B), no padding
};

// Larger pictures are refused rather than decoded: none of the program's own
// comes near, and a damaged header must not make it allocate gigabytes.
inline constexpr int kLargestJpegSide = 16384;
inline constexpr std::int64_t kLargestJpegPixels = std::int64_t{1} << 26;

// Empty when the data is not a JPEG this can decode, is cut short or is
// damaged anywhere libjpeg notices (its warnings count as failures: a
// picture with a grey patch where data was lost is not the picture).
std::optional<RgbPicture> DecodeJpeg(const std::uint8_t* data, std::size_t length);
