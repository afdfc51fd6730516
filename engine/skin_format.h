// The skin format of our skin engine (SkinH_EL.dll): reading and writing a
// skin. Knows no toolkit, so the sanitizer build and the skin tools use it
// too. SKIN_FORMAT.md describes the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace skin {

// Every skin starts with these six bytes.
inline constexpr std::array<unsigned char, 6> kMagic = {'.', 'S', 'H', 'E', 0x00, 0x03};
// The version this engine writes; it reads any version from 1 on.
inline constexpr std::uint16_t kFormatVersion = 1;

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// What a skin colours; a skin must give every one of them.
enum class Role : std::uint8_t {
  WindowBackground,
  WindowText,
  ButtonNormal,
  ButtonHover,
  ButtonPressed,
  ButtonDisabled,
  ButtonText,
  ButtonDisabledText,
  EntryBackground,
  EntryText,
  EntryBorder,
  ComboBackground,
  ComboText,
  ComboListBackground,
  ComboListText,
  ComboListSelected,
  ComboListSelectedText,
  ScrollTrough,
  ScrollSlider,
  ScrollSliderHover,
  GroupBoxBorder,
  FocusMark,
};
inline constexpr std::size_t kRoleCount = static_cast<std::size_t>(Role::FocusMark) + 1;

// The field tag that carries each role's colour, in role order.
std::uint16_t ColourTag(Role role);

inline constexpr std::uint16_t kFontTag = 0x0100;
inline constexpr std::uint16_t kCornerRadiusTag = 0x0101;

// Limits that keep a skin's values sensible and its font name harmless
// inside a style sheet.
inline constexpr std::size_t kMaxFontFamilyLength = 64;
inline constexpr std::uint16_t kMinFontTenths = 10, kMaxFontTenths = 720;
inline constexpr std::uint16_t kMaxCornerRadius = 32;

struct Font {
  std::string family;          // ASCII letters, digits, space, '-', '_' and '.'
  std::uint16_t tenthsOfPoint = 90;
  bool operator==(const Font&) const = default;
};

struct Skin {
  std::uint16_t version = kFormatVersion;
  std::array<Rgb, kRoleCount> colours{};
  std::optional<Font> font;
  std::optional<std::uint16_t> cornerRadius;  // pixels

  Rgb& operator[](Role role) { return colours[static_cast<std::size_t>(role)]; }
  const Rgb& operator[](Role role) const { return colours[static_cast<std::size_t>(role)]; }
  bool operator==(const Skin&) const = default;
};

// Reads exactly `length` bytes at `data` and never more. Nothing when they
// are not a whole, valid skin.
std::optional<Skin> ParseSkin(const unsigned char* data, std::size_t length);

// The bytes of a skin: the header, then every colour, then the font and the
// corner radius when set. ParseSkin gives back the same skin when its values
// keep to the limits above.
std::vector<unsigned char> WriteSkin(const Skin& skin);

// Building blocks for whoever writes skins field by field (tools, tests):
// fields are appended one after the other, then put behind the header.
void AppendField(std::vector<unsigned char>& fields, std::uint16_t tag,
                 std::span<const unsigned char> body);
std::vector<unsigned char> AssembleSkin(std::uint16_t version, std::span<const unsigned char> fields);

}  // namespace skin
