// The program's 98 skins, made rather than drawn by hand: fourteen hues, each
// in seven styles from pale to deep, every text legible on its background.
#pragma once

#include "engine/skin_format.h"

namespace skin {

inline constexpr int kCatalogueSize = 98;

// Skin number `number`, 1 to 98.
Skin CatalogueSkin(int number);

}  // namespace skin
