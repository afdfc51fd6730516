/*
 * Reads and writes the binary form of a skin: a header of the magic bytes, a 16-bit version and a
 * 32-bit length of what follows, then fields of a 16-bit tag, a 32-bit body length and the body,
 * every integer little-endian. ParseSkin walks the fields with one running offset and checks each
 * length against the bytes left before it reads them. It takes each colour, the font and the
 * corner radius at most once, skips tags it does not know, and refuses a skin that lacks any
 * role's colour. WriteSkin lays the fields down through AppendField, and AssembleSkin puts the
 * header in front of them.
 */
#include "engine/skin_format.h"

#include <algorithm>
#include <bitset>

namespace skin {

namespace {

constexpr std::uint16_t kFirstColourTag = 0x0001;
// With the six-byte magic this is 12 bytes, the smallest input ParseSkin goes on to read.
constexpr std::size_t kHeaderLength = kMagic.size() + 2 + 4;  // magic, version, fields' length
constexpr std::size_t kFieldHeaderLength = 2 + 4;                // tag, body length

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
std::uint16_t ReadU16(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t ReadU32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void AppendU16(std::vector<unsigned char>& out, std::uint16_t value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

void AppendU32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The family goes into a quoted style-sheet string: nothing that could end
// the string or the rule may pass.
bool IsFamilyCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

std::optional<Font> ParseFont(std::span<const unsigned char> body) {
  // The body is a 16-bit size and then the family. At least 3 bytes means the family has one
  // character or more; at most 66 bytes means a family of at most 64 characters.
  if (body.size() < 3 || body.size() > 2 + kMaxFontFamilyLength) return std::nullopt;
  Font font;
  font.tenthsOfPoint = ReadU16(body.data());
  if (font.tenthsOfPoint < kMinFontTenths || font.tenthsOfPoint > kMaxFontTenths) return std::nullopt;
  auto family = body.subspan(2);
  if (!std::ranges::all_of(family, IsFamilyCharacter)) return std::nullopt;
  font.family.assign(family.begin(), family.end());
  return font;
}

}  // namespace

std::uint16_t ColourTag(Role role) {
  // Tags follow role order from 0x0001: Role::ButtonNormal, value 2, gets 0x0003. The 22 roles
  // take tags 0x0001 to 0x0016.
  return static_cast<std::uint16_t>(kFirstColourTag + static_cast<std::uint16_t>(role));
}

std::optional<Skin> ParseSkin(const unsigned char* data, std::size_t length) {
  if (data == nullptr || length < kHeaderLength) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), data)) return std::nullopt;

  Skin skin;
  skin.version = ReadU16(data + kMagic.size());
  // Version 0 is refused. Any other version is read the same way, and its unknown tags are skipped
  // below.
  if (skin.version == 0) return std::nullopt;
  // The fields' length tells a skin cut off between two fields from a whole one.
  if (ReadU32(data + kMagic.size() + 2) != length - kHeaderLength) return std::nullopt;

  std::bitset<kRoleCount> coloured;
  bool hasFont = false, hasRadius = false;
  std::size_t at = kHeaderLength;
  while (at < length) {
    // Compare with what is left, never add to `at`: a length near the top
    // of its range must not wrap around.
    if (length - at < kFieldHeaderLength) return std::nullopt;
    const std::uint16_t tag = ReadU16(data + at);
    const std::uint32_t bodyLength = ReadU32(data + at + 2);
    at += kFieldHeaderLength;
    // `at` has already passed the field header, so `length - at` cannot underflow here.
    if (bodyLength > length - at) return std::nullopt;
    const std::span<const unsigned char> body(data + at, bodyLength);
    at += bodyLength;

    if (tag >= kFirstColourTag && tag < kFirstColourTag + kRoleCount) {
      const std::size_t index = tag - kFirstColourTag;
      // A colour body must be exactly three bytes, red, green and blue. A role given twice refuses
      // the whole skin rather than keeping either colour.
      if (body.size() != 3 || coloured[index]) return std::nullopt;
      coloured[index] = true;
      skin.colours[index] = Rgb{body[0], body[1], body[2]};
    } else if (tag == kFontTag) {
      if (hasFont) return std::nullopt;
      hasFont = true;
      // ParseFont checks the size range and the family's characters. Any failure there refuses the
      // skin.
      skin.font = ParseFont(body);
      if (!skin.font) return std::nullopt;
    } else if (tag == kCornerRadiusTag) {
      if (hasRadius || body.size() != 2) return std::nullopt;
      hasRadius = true;
      skin.cornerRadius = ReadU16(body.data());
      // The radius is stored before it is checked, but a value above 32 returns nothing, so the
      // stored value never escapes.
      if (*skin.cornerRadius > kMaxCornerRadius) return std::nullopt;
    }
    // Any other tag belongs to a later version: skipped.
  }
  // Fonts and radii are optional, but every role needs a colour; a skin with 21 of the 22 is
  // refused.
  if (!coloured.all()) return std::nullopt;
  return skin;
}

void AppendField(std::vector<unsigned char>& fields, std::uint16_t tag,
                 std::span<const unsigned char> body) {
  AppendU16(fields, tag);
  AppendU32(fields, static_cast<std::uint32_t>(body.size()));
  fields.insert(fields.end(), body.begin(), body.end());
}

std::vector<unsigned char> AssembleSkin(std::uint16_t version, std::span<const unsigned char> fields) {
  std::vector<unsigned char> out(kMagic.begin(), kMagic.end());
  AppendU16(out, version);
  AppendU32(out, static_cast<std::uint32_t>(fields.size()));
  out.insert(out.end(), fields.begin(), fields.end());
  return out;
}

// Writes all kRoleCount colours, so its output always passes the check for a complete set of
// roles. It does not check the font or radius limits; ParseSkin enforces those.
std::vector<unsigned char> WriteSkin(const Skin& skin) {
  std::vector<unsigned char> fields;
  for (std::size_t index = 0; index < kRoleCount; ++index) {
    const Rgb& colour = skin.colours[index];
    const unsigned char body[] = {colour.red, colour.green, colour.blue};
    AppendField(fields, ColourTag(static_cast<Role>(index)), body);
  }
  if (skin.font) {
    std::vector<unsigned char> body;
    AppendU16(body, skin.font->tenthsOfPoint);
    body.insert(body.end(), skin.font->family.begin(), skin.font->family.end());
    AppendField(fields, kFontTag, body);
  }
  if (skin.cornerRadius) {
    std::vector<unsigned char> body;
    AppendU16(body, *skin.cornerRadius);
    AppendField(fields, kCornerRadiusTag, body);
  }
  return AssembleSkin(skin.version, fields);
}

}  // namespace skin
