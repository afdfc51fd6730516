// Colour arithmetic for making and checking skins: hue, saturation and
// lightness, and the contrast ratio of two colours as WCAG 2 defines it.
#pragma once

#include "engine/skin_format.h"

namespace skin {

// Hue in degrees, saturation and lightness from 0 to 1.
Rgb FromHsl(double hue, double saturation, double lightness);

// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const Rgb& a, const Rgb& b);

// Distance of two colours as the eye sees it, roughly (CIE76 in Lab).
double ColourDistance(const Rgb& a, const Rgb& b);

// The text colour of least contrast, among near-black and near-white, that
// still reads on `background` at `ratio`; the background is darkened or
// lightened as far as needed when neither does.
struct Legible {
  Rgb text;
  Rgb background;
};
Legible LegibleOn(Rgb background, double ratio);

}  // namespace skin
