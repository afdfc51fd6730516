// The tests' stand-in for the engine file the program carries: a few bytes
// that the scripted host's file system keeps and the tests compare.
#include "skin/apply_skin.h"

namespace {
constexpr unsigned char kImage[] = {0x7F, 'E', 'L', 'F', 0x00, 0x01, 0x02, 0xFF};
}  // namespace

const Bytes SkinEngineImage = Bytes::Constant(kImage, sizeof kImage);
