// varnelo-skin-colours FILE ROLE...: prints the colour a skin file gives each
// role, "#rrggbb" a line, so that scripts can check a window drawn in it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/skin_format.h"

namespace {

// kRoles is the one mapping from command-line names to engine roles, used both by Find and by the
// usage list.
struct NamedRole {
  std::string_view name;
  skin::Role role;
};
constexpr NamedRole kRoles[] = {
    {"window", skin::Role::WindowBackground},
    {"window-text", skin::Role::WindowText},
    {"button", skin::Role::ButtonNormal},
    {"button-hover", skin::Role::ButtonHover},
    {"button-pressed", skin::Role::ButtonPressed},
    {"button-disabled", skin::Role::ButtonDisabled},
    {"button-text", skin::Role::ButtonText},
    {"button-disabled-text", skin::Role::ButtonDisabledText},
    {"entry", skin::Role::EntryBackground},
    {"entry-text", skin::Role::EntryText},
    {"entry-border", skin::Role::EntryBorder},
    {"combo", skin::Role::ComboBackground},
    {"combo-text", skin::Role::ComboText},
    {"combo-list", skin::Role::ComboListBackground},
    {"combo-list-text", skin::Role::ComboListText},
    {"combo-list-selected", skin::Role::ComboListSelected},
    {"combo-list-selected-text", skin::Role::ComboListSelectedText},
    {"scroll-trough", skin::Role::ScrollTrough},
    {"scroll-slider", skin::Role::ScrollSlider},
    {"scroll-slider-hover", skin::Role::ScrollSliderHover},
    {"group-box-border", skin::Role::GroupBoxBorder},
    {"focus-mark", skin::Role::FocusMark},
};

// This is a linear search over the 22 names with an exact, case-sensitive match, so "Window" finds
// nothing and gives nullptr.
const NamedRole* Find(std::string_view name) {
  for (const NamedRole& named : kRoles) {
    if (named.name == name) return &named;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: varnelo-skin-colours FILE ROLE...\nroles:");
    // Passing data() to %s relies on each name coming from a string literal, which ends in a NUL.
    for (const NamedRole& named : kRoles) std::fprintf(stderr, " %s", named.name.data());
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
  const auto parsed = skin::ParseSkin(bytes.data(), bytes.size());
  // istreambuf_iterator reads through the buffer without touching the stream's state, so !file is
  // true only when the file could not be opened. Both that failure and a parse failure exit with
  // 1.
  if (!file || !parsed) {
    std::fprintf(stderr, "%s: not a readable skin\n", argv[1]);
    return 1;
  }
  // Roles are printed in the order given. The first unknown name stops the run with exit 2, after
  // the earlier colours are already printed.
  for (int i = 2; i < argc; ++i) {
    const NamedRole* named = Find(argv[i]);
    if (named == nullptr) {
      std::fprintf(stderr, "no role named %s\n", argv[i]);
      return 2;
    }
    const skin::Rgb colour = (*parsed)[named->role];
    // Each channel is printed as two lowercase hex digits, so 26, 26, 26 gives #1a1a1a.
    std::printf("#%02x%02x%02x\n", colour.red, colour.green, colour.blue);
  }
  return 0;
}
