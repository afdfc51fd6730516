// Installing the skin engine beside the program and attaching a skin.
#pragma once

#include <cstdint>

#include "core/text.h"

// The complete file of the skin engine, SkinH_EL.dll, as the program carries
// it. The program's build embeds the engine it built; tests give their own.
extern const Bytes SkinEngineImage;

// Writes the engine into the program directory (hidden) when nothing of its
// name is there, then hands the slot's skin to the engine. The engine's
// answer, or 0 for a slot outside 1 to 105, which attaches nothing.
std::int32_t ApplySkin(std::int32_t slot);
