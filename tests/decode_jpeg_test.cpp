// JPEG decoding from memory: whole pictures come out as RGB rows; anything
// cut short, damaged or not decodable gives no picture, quietly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text.h"
#include "help/help_window.h"
#include "host/jpeg/decode_jpeg.h"

// Made at build time with ImageMagick: 32 x 16, four flat quarters.
extern const Bytes JpegBaseline;
extern const Bytes JpegProgressive;
extern const Bytes JpegGrey;
// The CMYK file serves only as a picture the decoder must refuse.
extern const Bytes JpegCmyk;

namespace {

using Data = std::vector<std::uint8_t>;

// Copied into a vector so that the cases can cut and patch bytes without touching the embedded
// picture.
Data DataOf(const Bytes& bytes) { return Data(bytes.Data(), bytes.Data() + bytes.Length()); }

// DecodeJpeg takes a pointer and a length and returns an empty optional on any failure.
std::optional<RgbPicture> Decode(const Data& data) { return DecodeJpeg(data.data(), data.size()); }

struct Colour {
  int red, green, blue;
};

Colour At(const RgbPicture& picture, int x, int y) {
  // The rows are stored top first, with three bytes per pixel. For example, (24, 12) in a 32-wide
  // picture starts at (12 × 32 + 24) × 3 = 1224.
  const std::uint8_t* pixel = picture.pixels.data() + (std::size_t(y) * picture.width + x) * 3;
  return {pixel[0], pixel[1], pixel[2]};
}

void ExpectNear(const Colour& got, const Colour& want, const std::string& where) {
  // The tolerance of 12 allows for JPEG's lossy compression of flat colour areas.
  EXPECT_NEAR(got.red, want.red, 12) << where;
  EXPECT_NEAR(got.green, want.green, 12) << where;
  EXPECT_NEAR(got.blue, want.blue, 12) << where;
}

// The start-of-frame marker's position (baseline or progressive).
std::size_t FrameHeader(const Data& data) {
  // Finds the first FF C0 (baseline) or FF C2 (progressive) pair; the i + 1 bound keeps data[i +
  // 1] inside the vector.
  for (std::size_t i = 0; i + 1 < data.size(); ++i) {
    if (data[i] == 0xFF && (data[i + 1] == 0xC0 || data[i + 1] == 0xC2)) return i;
  }
  ADD_FAILURE() << "no start of frame";
  // Zero lets the caller go on after the recorded failure instead of using an undefined offset.
  return 0;
}

TEST(DecodeJpeg, ColourPicturesComeOutAsRgbRowsTopFirst) {
  for (const auto& [what, bytes] : {std::pair{"baseline", &JpegBaseline},
                                    std::pair{"progressive", &JpegProgressive}}) {
    const auto picture = Decode(DataOf(*bytes));
    ASSERT_TRUE(picture) << what;
    ASSERT_EQ(picture->width, 32) << what;
    ASSERT_EQ(picture->height, 16) << what;
    ASSERT_EQ(picture->pixels.size(), 32u * 16u * 3u) << what;
    // Each point is the centre of a 16 × 8 quarter, away from the edges where the compression
    // blends colours.
    ExpectNear(At(*picture, 8, 4), {255, 0, 0}, std::string(what) + " top left");
    ExpectNear(At(*picture, 24, 4), {0, 255, 0}, std::string(what) + " top right");
    ExpectNear(At(*picture, 8, 12), {0, 0, 255}, std::string(what) + " bottom left");
    ExpectNear(At(*picture, 24, 12), {255, 255, 255}, std::string(what) + " bottom right");
  }
}

TEST(DecodeJpeg, GreyPictureComesOutWithThreeEqualComponents) {
  const auto picture = Decode(DataOf(JpegGrey));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->pixels.size(), 32u * 16u * 3u);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) {
      const Colour c = At(*picture, x, y);
      // A one-component picture has to come out with its grey value copied into all three
      // components.
      ASSERT_TRUE(c.red == c.green && c.green == c.blue) << x << "," << y;
    }
  }
  EXPECT_GT(At(*picture, 24, 12).red, 240);  // white stays white
}

TEST(DecodeJpeg, DamagedOrUndecodableDataGivesNoPicture) {
  const Data whole = DataOf(JpegBaseline);
  const std::size_t frame = FrameHeader(whole);
  // Keeps only the first length bytes of the picture.
  auto cut = [&](std::size_t length) { return Data(whole.begin(), whole.begin() + length); };
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    Data data = whole;
    // Overwrites bytes in place, so the length stays that of the whole file.
    std::copy(bytes.begin(), bytes.end(), data.begin() + at);
    return data;
  };
  // The frame header: FF C0, length (2), precision, height (2), width (2), components.
  const struct {
    const char* what;
    Data data;
  } cases[] = {
      {"nothing", {}},
      {"the start marker alone", cut(2)},
      {"cut before the frame header", cut(frame)},
      {"cut in the middle of the scan", cut(whole.size() / 2 + frame / 2)},
      {"cut just before the end marker", cut(whole.size() - 2)},
      {"not a JPEG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}},
      {"no start marker", Data(whole.begin() + 2, whole.end())},
      {"height 0", patched(frame + 5, {0, 0})},
      {"width 0", patched(frame + 7, {0, 0})},
      {"no components", patched(frame + 9, {0})},
      {"an end marker in the middle of the scan", patched(whole.size() - 40, {0xFF, 0xD9})},
      {"CMYK, which has no RGB form here", DataOf(JpegCmyk)},
      // A damaged header must not make the decoder reserve gigabytes.
      {"larger than any picture the program shows", patched(frame + 5, {0xFF, 0xF0, 0xFF, 0xF0})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Decode(c.data)) << c.what;
  }
  // A null pointer with length 0 must also give no picture rather than being read.
  EXPECT_FALSE(DecodeJpeg(nullptr, 0));
  // And the decoder is still there for the next picture.
  EXPECT_TRUE(Decode(whole));
}

// The help window's screenshots: baseline files of three colour
// components, at the sizes the window's layout was made for.
TEST(DecodeJpeg, HelpPicturesAreBaselineColourPicturesOfTheirSizes) {
  const struct {
    const Bytes* picture;
    int width, height;
  } pictures[] = {{&HelpPicture1, 1093, 424}, {&HelpPicture2, 824, 727}, {&HelpPicture3, 824, 726}};
  for (const auto& [bytes, width, height] : pictures) {
    const Data data = DataOf(*bytes);
    const std::size_t frame = FrameHeader(data);
    // The byte after FF decides the coding process, and C0 means baseline.
    EXPECT_EQ(data[frame + 1], 0xC0) << width << "x" << height << ": not baseline";
    // Offset 9 of the frame header is the component count, which here must be 3.
    EXPECT_EQ(data[frame + 9], 3) << width << "x" << height << ": components";
    const auto decoded = Decode(data);
    ASSERT_TRUE(decoded) << width << "x" << height;
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    // For example, 1093 × 424 × 3 = 1,390,296 bytes for the first help picture.
    EXPECT_EQ(decoded->pixels.size(), std::size_t(width) * height * 3);
  }
}

}  // namespace
