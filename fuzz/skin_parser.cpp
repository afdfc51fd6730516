// The skin parser over any bytes, as the engine's SkinH_AttachRes hands them
// on. A skin it accepts keeps to the format's limits, writes back to the
// same skin, and gives style sheets whose rules and strings are all closed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/skin_format.h"
#include "engine/skin_style.h"
#include "fuzz/require.h"

namespace {

bool IsFamilyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

// Every line one rule, "selector { declarations }", with no brace inside
// either part; `quotes` double quotes in all.
void RequireClosedRules(const std::string& sheet, std::size_t quotes) {
  Require(std::ranges::count(sheet, '"') == static_cast<std::ptrdiff_t>(quotes),
          "the sheet's only quotes are those around the font family");
  std::size_t lineStart = 0;
  while (lineStart < sheet.size()) {
    const std::size_t lineEnd = sheet.find('\n', lineStart);
    Require(lineEnd != std::string::npos, "every rule ends its line");
    const std::string line = sheet.substr(lineStart, lineEnd - lineStart);
    Require(std::ranges::count(line, '{') == 1 && std::ranges::count(line, '}') == 1 &&
                line.find(" { ") != std::string::npos && line.ends_with(" }"),
            "a rule is one selector and one closed block");
    lineStart = lineEnd + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Require(!skin::ParseSkin(nullptr, size), "no skin without data");
  const auto parsed = skin::ParseSkin(data, size);
  if (!parsed) return 0;
  const skin::Skin& skin = *parsed;

  Require(skin.version >= 1, "version 0 is refused");
  if (skin.font) {
    const std::string& family = skin.font->family;
    Require(skin.font->tenthsOfPoint >= skin::kMinFontTenths &&
                skin.font->tenthsOfPoint <= skin::kMaxFontTenths,
            "the font size is within its range");
    Require(!family.empty() && family.size() <= skin::kMaxFontFamilyLength &&
                std::ranges::all_of(family, IsFamilyCharacter),
            "the font family is 1 to 64 harmless characters");
  }
  if (skin.cornerRadius) Require(*skin.cornerRadius <= skin::kMaxCornerRadius, "radius at most 32");

  const std::vector<unsigned char> written = skin::WriteSkin(skin);
  Require(skin::ParseSkin(written.data(), written.size()) == skin,
          "a skin written back reads the same");

  // One byte short, in a block of exactly that size so that a read past the
  // length is caught: the fields' length no longer fits.
  const std::size_t shortSize = size - 1;
  const auto shortCopy = std::make_unique<unsigned char[]>(shortSize);
  std::copy_n(data, shortSize, shortCopy.get());
  Require(!skin::ParseSkin(shortCopy.get(), shortSize), "a skin cut short is refused");

  RequireClosedRules(skin::ColourSheet(skin), 0);
  RequireClosedRules(skin::ShapeSheet(skin), skin.font ? 4 : 0);
  return 0;
}
