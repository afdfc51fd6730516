#include "tools/skin_catalogue.h"

#include <algorithm>

#include "tools/skin_colours.h"

namespace skin {

namespace {

constexpr double kLegible = 4.5;  // WCAG AA for body text

struct Style {
  double saturation;
  double lightness;  // of the window background
  bool dark;
  std::uint16_t cornerRadius;
  double accentTurn;  // degrees from the window's hue to the highlight's
};

// The greyish styles take a highlight from the other side of the wheel, so
// that they differ from their pale and deep neighbours at a glance.
constexpr Style kStyles[] = {
    {0.35, 0.90, false, 3, 20},  {0.60, 0.82, false, 6, 40}, {0.45, 0.70, false, 0, 0},
    {0.28, 0.86, false, 4, 180}, {0.35, 0.22, true, 3, 20},  {0.55, 0.30, true, 8, 40},
    {0.40, 0.13, true, 0, 180},
};

// The text colour closest to `background` that still reads on it: disabled
// text looks faint, yet stays legible.
Rgb Faintest(const Rgb& text, const Rgb& background) {
  Rgb best = text;
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(a + (b - a) * t + 0.5);
    };
    const Rgb candidate{mix(text.red, background.red), mix(text.green, background.green),
                        mix(text.blue, background.blue)};
    if (ContrastRatio(candidate, background) < kLegible) break;
    best = candidate;
  }
  return best;
}

// Sets a background and its text together, the background moved as far as
// the text needs.
void Pair(Skin& skin, Role background, Role text, const Rgb& wanted) {
  const Legible legible = LegibleOn(wanted, kLegible);
  skin[background] = legible.background;
  skin[text] = legible.text;
}

}  // namespace

Skin CatalogueSkin(int number) {
  const int index = std::clamp(number, 1, kCatalogueSize) - 1;
  const Style& style = kStyles[index % 7];
  const double hue = (index / 7) * (360.0 / 14.0) + (index % 7) * 3.0;
  const double s = style.saturation;
  const double l = style.lightness;
  const double toward = style.dark ? 1.0 : -1.0;  // buttons stand out of the window

  Skin skin;
  Pair(skin, Role::WindowBackground, Role::WindowText, FromHsl(hue, s, l));
  Pair(skin, Role::ButtonNormal, Role::ButtonText, FromHsl(hue, s, l + 0.07 * toward));
  // Hover and pressed keep the button's text colour: both must read with it.
  for (const auto& [role, shift] : {std::pair{Role::ButtonHover, 0.12}, {Role::ButtonPressed, 0.17}}) {
    Rgb background = FromHsl(hue, s, l + shift * toward);
    for (int step = 0; step < 40 && ContrastRatio(skin[Role::ButtonText], background) < kLegible;
         ++step) {
      background = FromHsl(hue, s, l + (shift - 0.01 * (step + 1)) * toward);
    }
    skin[role] = background;
  }
  const Legible disabled = LegibleOn(FromHsl(hue, s * 0.3, l + 0.04 * toward), kLegible);
  skin[Role::ButtonDisabled] = disabled.background;
  skin[Role::ButtonDisabledText] = Faintest(disabled.text, disabled.background);

  const Rgb field = FromHsl(hue, s * 0.5, style.dark ? 0.10 : 0.97);
  Pair(skin, Role::EntryBackground, Role::EntryText, field);
  Pair(skin, Role::ComboBackground, Role::ComboText, skin[Role::ButtonNormal]);
  Pair(skin, Role::ComboListBackground, Role::ComboListText, field);
  const Rgb accent = FromHsl(hue + style.accentTurn, 0.70, style.dark ? 0.55 : 0.38);
  Pair(skin, Role::ComboListSelected, Role::ComboListSelectedText, accent);

  skin[Role::EntryBorder] = FromHsl(hue, 0.35, style.dark ? 0.55 : 0.45);
  skin[Role::GroupBoxBorder] = skin[Role::EntryBorder];
  skin[Role::ScrollTrough] = FromHsl(hue, s * 0.6, l + 0.03 * toward);
  skin[Role::ScrollSlider] = FromHsl(hue + style.accentTurn, 0.45, style.dark ? 0.50 : 0.55);
  skin[Role::ScrollSliderHover] = accent;
  skin[Role::FocusMark] = accent;
  skin.cornerRadius = style.cornerRadius;
  return skin;
}

}  // namespace skin
