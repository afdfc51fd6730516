#include "skin/apply_skin.h"

#include "core/dll_command.h"
#include "core/host.h"
#include "core/text_routines.h"
#include "skin/skin_catalogue.h"

namespace {

// Skin data and its length, a text and three integers the program leaves
// empty and 0. A 32-bit x86 build would call it with the callee-pops
// convention of its original platform and could check the stack after the
// call; on x86-64 there is one calling convention and nothing to check.
const DllCommand<std::int32_t(const Bytes&, std::int32_t, const Text&, std::int32_t, std::int32_t,
                              std::int32_t)>
    SkinH_AttachRes{"SkinH_EL.dll", "SkinH_AttachRes"};

}  // namespace

std::int32_t ApplySkin(std::int32_t slot) {
  // Anything already at the path, even an empty or foreign file, is left as
  // it is: the program never replaces or checks the engine it finds.
  const Text enginePath = JoinTexts(TheHost().ProgramDirectory(), "\\SkinH_EL.dll"_t);
  if (!TheHost().FileExists(enginePath)) {
    TheHost().WriteFile(enginePath, SkinEngineImage);
    TheHost().SetFileAttributes(enginePath, FileAttribute::Hidden);
  }
  const Bytes* skin = SkinBlockOfSlot(slot);
  if (skin == nullptr) return 0;
  return SkinH_AttachRes(*skin, skin->Length(), ""_t, 0, 0, 0);
}
