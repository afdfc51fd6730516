/*
 * Converts HSL to 8-bit RGB, measures the WCAG contrast ratio from sRGB relative luminance, and
 * measures CIE76 distance in Lab. Luminance and Lab both start from the same linearised channels
 * in Linear. LegibleOn combines ContrastRatio with the private Scaled step, pushing a background
 * towards white or black until near-black or near-white text reaches the wanted ratio.
 */
#include "tools/skin_colours.h"

#include <algorithm>
#include <cmath>

namespace skin {

namespace {

// Values outside 0 to 1 are clamped before rounding, so 1.2 gives 255 and 0.5 gives lround(127.5)
// = 128.
std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  // This is the sRGB decoding curve; below 0.04045 it is linear, so channel 10 gives 0.0392 /
  // 12.92 ≈ 0.00304.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) {
  return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

struct Lab {
  double l, a, b;
};

Lab ToLab(const Rgb& c) {
  const double r = Linear(c.red), g = Linear(c.green), b = Linear(c.blue);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

Rgb Scaled(const Rgb& c, double towards, double amount) {
  auto mix = [&](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(v + (towards - v) * amount));
  };
  return {mix(c.red), mix(c.green), mix(c.blue)};
}

}  // namespace

Rgb FromHsl(double hue, double saturation, double lightness) {
  const double c = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
  // The double fmod wraps any hue, negative included, into 0 to 360: −30 becomes 330, so h = 5.5
  // and the last branch is taken.
  const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  if (h < 1) { r = c; g = x; }
  else if (h < 2) { r = x; g = c; }
  else if (h < 3) { g = c; b = x; }
  else if (h < 4) { g = x; b = c; }
  else if (h < 5) { r = x; b = c; }
  else { r = c; b = x; }
  const double m = lightness - c / 2.0;
  return {Channel(r + m), Channel(g + m), Channel(b + m)};
}

double ContrastRatio(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Adding 0.05 to both luminances keeps the ratio finite for black, so white against black is
  // 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ColourDistance(const Rgb& a, const Rgb& b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

Legible LegibleOn(Rgb background, double ratio) {
  constexpr Rgb kDark{0x1A, 0x1A, 0x1A};
  constexpr Rgb kLight{0xF8, 0xF8, 0xF8};
  // The background moves away from the text it suits better, a step at a time.
  const bool darkText = ContrastRatio(kDark, background) >= ContrastRatio(kLight, background);
  const Rgb text = darkText ? kDark : kLight;
  // Each step is rounded, so a channel stops moving once it is within 6 of 255 or 0: 249 + 6 ×
  // 0.08 = 249.48 rounds back to 249. The 100-step cap ends the loop then, even if the ratio is
  // still short.
  for (int step = 0; step < 100 && ContrastRatio(text, background) < ratio; ++step) {
    background = Scaled(background, darkText ? 255.0 : 0.0, 0.08);
  }
  return {text, background};
}

}  // namespace skin
