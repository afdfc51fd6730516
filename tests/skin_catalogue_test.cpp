// The 98 skins kept in skin/catalogue: what the generator makes, every text
// legible on its background, and no two alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tools/skin_catalogue.h"
#include "tools/skin_colours.h"

namespace {

using skin::Role;

// Reads catalogue file `number` as raw bytes, with the number padded to two digits, so 7 opens
// skin07.she; a missing file gives an empty vector, which then fails the comparison or the parse
// rather than stopping the test.
std::vector<unsigned char> Stored(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "skin%02d.she", number);
  std::ifstream file(std::string(VARNELO_SKIN_CATALOGUE) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Index i holds skin i + 1; a file that fails to parse is reported and replaced by a default Skin,
// so later loops still line up with the file numbers.
std::vector<skin::Skin> StoredSkins() {
  std::vector<skin::Skin> skins;
  for (int number = 1; number <= skin::kCatalogueSize; ++number) {
    const std::vector<unsigned char> bytes = Stored(number);
    const auto parsed = skin::ParseSkin(bytes.data(), bytes.size());
    EXPECT_TRUE(parsed.has_value()) << "skin " << number;
    skins.push_back(parsed.value_or(skin::Skin{}));
  }
  return skins;
}

TEST(SkinCatalogue, StoredFilesAreWhatTheGeneratorMakes) {
  for (int number = 1; number <= skin::kCatalogueSize; ++number) {
    // Compares byte for byte with what the generator writes for the same number, so any change to
    // the generator or to WriteSkin fails here until the stored files are rewritten.
    EXPECT_EQ(Stored(number), skin::WriteSkin(skin::CatalogueSkin(number)))
        << "skin " << number << ": run varnelo-make-skins skin/catalogue";
  }
}

TEST(SkinCatalogue, EveryTextReadsOnItsBackground) {
  // Each pair is a text role and the background it is drawn on; button text is checked against all
  // three button states, since it stays on the button while the background changes.
  const std::pair<Role, Role> pairs[] = {
      {Role::WindowText, Role::WindowBackground},
      {Role::ButtonText, Role::ButtonNormal},
      {Role::ButtonText, Role::ButtonHover},
      {Role::ButtonText, Role::ButtonPressed},
      {Role::ButtonDisabledText, Role::ButtonDisabled},
      {Role::EntryText, Role::EntryBackground},
      {Role::ComboText, Role::ComboBackground},
      {Role::ComboListText, Role::ComboListBackground},
      {Role::ComboListSelectedText, Role::ComboListSelected},
  };
  const std::vector<skin::Skin> skins = StoredSkins();
  for (std::size_t i = 0; i < skins.size(); ++i) {
    for (const auto& [text, background] : pairs) {
      // The 4.5 floor is the level that the grey-on-white case at the bottom misses with 4.48.
      EXPECT_GE(skin::ContrastRatio(skins[i][text], skins[i][background]), 4.5)
          << "skin " << i + 1 << ", roles " << static_cast<int>(text) << " on "
          << static_cast<int>(background);
    }
  }
}

TEST(SkinCatalogue, NoTwoSkinsLookAlike) {
  // What the eye takes in first: the window, its buttons and the highlight.
  const Role seen[] = {Role::WindowBackground, Role::ButtonNormal, Role::ComboListSelected};
  const std::vector<skin::Skin> skins = StoredSkins();
  // Sums the three roles' distances for each unordered pair (j starts after i), so two skins pass
  // when they differ enough overall, even if one role is the same in both.
  double closest = 1e9;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    for (std::size_t j = i + 1; j < skins.size(); ++j) {
      double distance = 0;
      for (Role role : seen) distance += skin::ColourDistance(skins[i][role], skins[j][role]);
      EXPECT_GE(distance, 15.0) << "skins " << i + 1 << " and " << j + 1;
      closest = std::min(closest, distance);
    }
  }
  // Recorded even when every pair passes, so the report shows how far the closest pair lies above
  // the 15.0 floor.
  RecordProperty("closest", std::to_string(closest));
}

TEST(SkinColours, ContrastRatioMatchesKnownPairs) {
  // Black on white gives the largest ratio, 21, and a colour against itself the smallest, 1.
  EXPECT_NEAR(skin::ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(skin::ContrastRatio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);  // #777 fails AA
  EXPECT_NEAR(skin::ContrastRatio({255, 0, 0}, {255, 0, 0}), 1.0, 1e-9);
}

}  // namespace
