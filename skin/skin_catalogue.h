// The skins the program carries, in the engine's own format, and the slots
// that name them.
#pragma once

#include <cstdint>

#include "core/text.h"

inline constexpr std::int32_t SkinSlotCount = 105;

// The skin of a slot, 1 to 105; null for any other. A slot that repeats an
// earlier one gives the very same block: same data, same length.
const Bytes* SkinBlockOfSlot(std::int32_t slot);
