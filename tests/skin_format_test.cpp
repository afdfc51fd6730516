/*
 * Checks the skin file format in both directions. A sample skin with a different colour in every
 * role is written and read back. Other files are put together by hand from the format's own
 * helpers: AppendField adds a tagged field, Fields lays out the colour fields in role order with
 * an optional hook per role, and AssembleSkin wraps a version and the fields into a whole file.
 * Those files show that unknown or later fields are skipped, while cut-off, duplicated, missing,
 * mis-sized or out-of-range data is refused. Every parse goes through ParseExact, so no read past
 * the end goes unnoticed.
 */
#include "engine/skin_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

skin::Skin SampleSkin() {
  skin::Skin sample;
  for (std::size_t index = 0; index < skin::kRoleCount; ++index) {
    const auto n = static_cast<std::uint8_t>(index);
    // Each channel is offset by the role's index, so index 2 gives (12, 102, 202); a colour read
    // into the wrong role breaks the equality checks.
    sample.colours[index] = {static_cast<std::uint8_t>(10 + n), static_cast<std::uint8_t>(100 + n),
                             static_cast<std::uint8_t>(200 + n)};
  }
  // Font and corner radius are the optional fields that SampleWithoutExtras removes; setting them
  // here makes the round trip cover them as well.
  sample.font = skin::Font{"WenQuanYi Micro Hei", 95};
  sample.cornerRadius = 4;
  return sample;
}

// Parses from a block of exactly `length` bytes, so that AddressSanitizer
// sees any read past the end.
std::optional<skin::Skin> ParseExact(const Bytes& bytes, std::size_t length) {
  // A zero length still allocates one byte so the block is valid, but it passes nullptr, so the
  // empty case reaches ParseSkin the same way it does in NoDataIsRefused; bytes must hold at least
  // `length` bytes for copy_n.
  auto block = std::make_unique<unsigned char[]>(length == 0 ? 1 : length);
  std::copy_n(bytes.begin(), length, block.get());
  return skin::ParseSkin(length == 0 ? nullptr : block.get(), length);
}
std::optional<skin::Skin> ParseExact(const Bytes& bytes) { return ParseExact(bytes, bytes.size()); }

Bytes Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }

// Every colour field of the sample, with `fiddle` free to add, drop or
// change fields on the way.
Bytes Fields(const std::function<void(Bytes&, std::size_t)>& fiddle = nullptr) {
  const skin::Skin sample = SampleSkin();
  Bytes fields;
  for (std::size_t index = 0; index < skin::kRoleCount; ++index) {
    // With a hook given, only the hook writes fields for each role, so a hook that wants the usual
    // colour too must call PlainColour itself.
    if (fiddle) {
      fiddle(fields, index);
      continue;
    }
    const skin::Rgb& c = sample.colours[index];
    skin::AppendField(fields, skin::ColourTag(static_cast<skin::Role>(index)),
                      Colour(c.red, c.green, c.blue));
  }
  return fields;
}

void PlainColour(Bytes& fields, std::size_t index) {
  const skin::Rgb c = SampleSkin().colours[index];
  skin::AppendField(fields, skin::ColourTag(static_cast<skin::Role>(index)),
                    Colour(c.red, c.green, c.blue));
}

// The colours alone are what a parse should give for a file with no font or corner-radius field.
skin::Skin SampleWithoutExtras() {
  skin::Skin plain = SampleSkin();
  plain.font.reset();
  plain.cornerRadius.reset();
  return plain;
}

TEST(SkinFormat, WrittenSkinsReadBackTheSame) {
  skin::Skin plain = SampleWithoutExtras();
  for (const skin::Skin& original : {SampleSkin(), plain}) {
    const Bytes bytes = skin::WriteSkin(original);
    // Six bytes is the length of kMagic, as the next comparison uses it.
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), Bytes(skin::kMagic.begin(), skin::kMagic.end()));
    const auto parsed = ParseExact(bytes);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, original);
  }
}

TEST(SkinFormat, EveryCutOffSkinIsRefused) {
  // Cut also between two fields, and before the optional ones.
  const Bytes bytes = skin::WriteSkin(SampleSkin());
  // Every proper prefix, from no bytes up to one short of the whole, must be refused; the full
  // length then parses, which shows that the refusals come from the cut.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(ParseExact(bytes, length).has_value()) << "cut to " << length << " bytes";
  }
  EXPECT_TRUE(ParseExact(bytes).has_value());
}

TEST(SkinFormat, WrongMagicIsRefused) {
  const Bytes good = skin::WriteSkin(SampleSkin());
  for (std::size_t at = 0; at < skin::kMagic.size(); ++at) {
    Bytes bytes = good;
    // Flipping the lowest bit of each magic byte in turn shows that each of them is checked, not
    // just the first.
    bytes[at] ^= 0x01;
    EXPECT_FALSE(ParseExact(bytes).has_value()) << "byte " << at;
  }
}

TEST(SkinFormat, UnknownFieldsAreSkipped) {
  // Unknown tags go before roles 3 and 7 (one with an empty body) and a 300-byte one goes at the
  // end; a parse equal to the colours-only sample shows that skipping uses each body's stated
  // length exactly.
  Bytes fields = Fields([](Bytes& out, std::size_t index) {
    if (index == 3) skin::AppendField(out, 0x7777, Bytes{1, 2, 3, 4, 5});
    if (index == 7) skin::AppendField(out, 0x0200, Bytes{});
    PlainColour(out, index);
  });
  skin::AppendField(fields, 0xFFFF, Bytes(300, 0xEE));
  const auto parsed = ParseExact(skin::AssembleSkin(1, fields));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, SampleWithoutExtras());
}

TEST(SkinFormat, LaterVersionWithMoreFieldsIsRead) {
  Bytes fields = Fields();
  skin::AppendField(fields, 0x0300, Bytes{0x10, 0x20, 0x30, 0x40});  // say, a gradient
  // Version 7 is read and kept in `version`, not refused; an unknown tag there is skipped as in
  // version 1.
  const auto parsed = ParseExact(skin::AssembleSkin(7, fields));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->version, 7);
  EXPECT_EQ(parsed->colours, SampleSkin().colours);
}

// The fields' length at bytes 8 to 11, a field's body length after its tag.
void SetU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // Little-endian: the lowest byte goes first, at `at`.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(SkinFormat, DamagedSkinsAreRefused) {
  const Bytes colours = Fields();
  auto withField = [&colours](std::uint16_t tag, Bytes body) {
    Bytes fields = colours;
    skin::AppendField(fields, tag, body);
    return skin::AssembleSkin(1, fields);
  };
  auto font = [](std::uint16_t tenths, const std::string& family) {
    // A font body is the size in tenths as two little-endian bytes followed by the family name,
    // with no terminator; 9 and 721 are refused, while the sample's 95 is read.
    Bytes body{static_cast<unsigned char>(tenths & 0xFF), static_cast<unsigned char>(tenths >> 8)};
    body.insert(body.end(), family.begin(), family.end());
    return body;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Each case differs from a valid file in one respect only, so a refusal points to the check that
  // made it.
  std::vector<Case> cases = {
      {"version 0", skin::AssembleSkin(0, colours)},
      {"a colour missing", skin::AssembleSkin(1, Fields([](Bytes& out, std::size_t index) {
                                                  if (index != skin::kRoleCount - 1) PlainColour(out, index);
                                                }))},
      {"a colour twice", withField(skin::ColourTag(skin::Role::ButtonHover), Colour(1, 2, 3))},
      {"a colour of four bytes", skin::AssembleSkin(1, Fields([](Bytes& out, std::size_t index) {
                                                        if (index == 0) {
                                                          skin::AppendField(out, skin::ColourTag(skin::Role::WindowBackground),
                                                                            Bytes{1, 2, 3, 4});
                                                        } else {
                                                          PlainColour(out, index);
                                                        }
                                                      }))},
      {"a font too small", withField(skin::kFontTag, font(9, "Sans"))},
      {"a font too large", withField(skin::kFontTag, font(721, "Sans"))},
      {"a font without a name", withField(skin::kFontTag, font(90, ""))},
      {"a font name that ends the style sheet's string", withField(skin::kFontTag, font(90, "Sans\"} * {color: red"))},
      {"a font name too long", withField(skin::kFontTag, font(90, std::string(65, 'a')))},
      {"a corner radius too large", withField(skin::kCornerRadiusTag, Bytes{33, 0})},
      {"a corner radius of one byte", withField(skin::kCornerRadiusTag, Bytes{3})},
      {"half a field header at the end", [&] {
         Bytes fields = colours;
         // Two tag bytes and one of the four length bytes: the parser must find a whole header
         // before it reads the length.
         fields.insert(fields.end(), {0x77, 0x77, 0x01});
         return skin::AssembleSkin(1, fields);
       }()},
  };
  // A field's length that runs past the end, by one and by nearly 4 GiB (an
  // addition there would wrap around).
  for (std::uint32_t bodyLength : {4u, 0xFFFFFFFFu, 0xFFFFFFF0u}) {
    Bytes bytes = withField(0x7777, Bytes{1, 2, 3});
    // The 3-byte body comes last, so its length field starts 3 + 4 bytes before the end; 4 runs
    // one byte over, and the two near-maximum values would wrap a position-plus-length sum back
    // into range.
    SetU32(bytes, bytes.size() - 3 - 4, bodyLength);
    cases.push_back({"a field running past the end", bytes});
  }
  // The fields' length disagreeing with what was given, either way.
  for (std::uint32_t declared : {0u, 1u, 0xFFFFFFFFu}) {
    Bytes bytes = skin::WriteSkin(SampleSkin());
    // Bytes 8 to 11 hold the length of everything after the 12-byte header; adding 1 declares one
    // byte too many, and adding 0xFFFFFFFF in 32 bits gives one byte fewer than the true length.
    SetU32(bytes, 8, static_cast<std::uint32_t>(bytes.size() - 12) + declared);
    if (declared == 0) bytes.push_back(0);  // one byte more than declared
    cases.push_back({"the fields' length disagreeing", bytes});
  }
  for (const Case& c : cases) EXPECT_FALSE(ParseExact(c.bytes).has_value()) << c.what;
}

TEST(SkinFormat, NoDataIsRefused) {
  const Bytes bytes = skin::WriteSkin(SampleSkin());
  // Null data with a nonzero length and real data with zero length are both refused.
  EXPECT_FALSE(skin::ParseSkin(nullptr, bytes.size()).has_value());
  EXPECT_FALSE(skin::ParseSkin(bytes.data(), 0).has_value());
}

}  // namespace
