/*
 * Maps the 105 skin slots onto 98 skin blocks defined elsewhere, keeping only their addresses.
 * SkinBlockOfSlot picks one of three ranges: slots 1 to 97 index the block array directly, slots
 * 98 to 104 go through a small table to an earlier slot, and slot 105 takes the last block. A
 * repeated slot therefore returns the same pointer as its original. Anything outside 1 to 105
 * gives null, which ApplySkin turns into an answer of 0 without attaching anything.
 */
#include "skin/skin_catalogue.h"

#include <array>

// The 98 blocks, embedded at build time from skin/catalogue/skinNN.she.
extern const Bytes Skin01;
// Skin98 is declared like the rest but is reachable only through slot 105, because the direct
// range stops at 97.
extern const Bytes Skin02;
extern const Bytes Skin03;
extern const Bytes Skin04;
extern const Bytes Skin05;
extern const Bytes Skin06;
extern const Bytes Skin07;
extern const Bytes Skin08;
extern const Bytes Skin09;
extern const Bytes Skin10;
extern const Bytes Skin11;
extern const Bytes Skin12;
extern const Bytes Skin13;
extern const Bytes Skin14;
extern const Bytes Skin15;
extern const Bytes Skin16;
extern const Bytes Skin17;
extern const Bytes Skin18;
extern const Bytes Skin19;
extern const Bytes Skin20;
extern const Bytes Skin21;
extern const Bytes Skin22;
extern const Bytes Skin23;
extern const Bytes Skin24;
extern const Bytes Skin25;
extern const Bytes Skin26;
extern const Bytes Skin27;
extern const Bytes Skin28;
extern const Bytes Skin29;
extern const Bytes Skin30;
extern const Bytes Skin31;
extern const Bytes Skin32;
extern const Bytes Skin33;
extern const Bytes Skin34;
extern const Bytes Skin35;
extern const Bytes Skin36;
extern const Bytes Skin37;
extern const Bytes Skin38;
extern const Bytes Skin39;
extern const Bytes Skin40;
extern const Bytes Skin41;
extern const Bytes Skin42;
extern const Bytes Skin43;
extern const Bytes Skin44;
extern const Bytes Skin45;
extern const Bytes Skin46;
extern const Bytes Skin47;
extern const Bytes Skin48;
extern const Bytes Skin49;
extern const Bytes Skin50;
extern const Bytes Skin51;
extern const Bytes Skin52;
extern const Bytes Skin53;
extern const Bytes Skin54;
extern const Bytes Skin55;
extern const Bytes Skin56;
extern const Bytes Skin57;
extern const Bytes Skin58;
extern const Bytes Skin59;
extern const Bytes Skin60;
extern const Bytes Skin61;
extern const Bytes Skin62;
extern const Bytes Skin63;
extern const Bytes Skin64;
extern const Bytes Skin65;
extern const Bytes Skin66;
extern const Bytes Skin67;
extern const Bytes Skin68;
extern const Bytes Skin69;
extern const Bytes Skin70;
extern const Bytes Skin71;
extern const Bytes Skin72;
extern const Bytes Skin73;
extern const Bytes Skin74;
extern const Bytes Skin75;
extern const Bytes Skin76;
extern const Bytes Skin77;
extern const Bytes Skin78;
extern const Bytes Skin79;
extern const Bytes Skin80;
extern const Bytes Skin81;
extern const Bytes Skin82;
extern const Bytes Skin83;
extern const Bytes Skin84;
extern const Bytes Skin85;
extern const Bytes Skin86;
extern const Bytes Skin87;
extern const Bytes Skin88;
extern const Bytes Skin89;
extern const Bytes Skin90;
extern const Bytes Skin91;
extern const Bytes Skin92;
extern const Bytes Skin93;
extern const Bytes Skin94;
extern const Bytes Skin95;
extern const Bytes Skin96;
extern const Bytes Skin97;
extern const Bytes Skin98;

namespace {

// In the order of the slots that first use them. Addresses only: the blocks
// themselves are set up at start like any global.
const std::array<const Bytes*, 98> kBlocks{{
    &Skin01, &Skin02, &Skin03, &Skin04, &Skin05, &Skin06, &Skin07, &Skin08,
    &Skin09, &Skin10, &Skin11, &Skin12, &Skin13, &Skin14, &Skin15, &Skin16,
    &Skin17, &Skin18, &Skin19, &Skin20, &Skin21, &Skin22, &Skin23, &Skin24,
    &Skin25, &Skin26, &Skin27, &Skin28, &Skin29, &Skin30, &Skin31, &Skin32,
    &Skin33, &Skin34, &Skin35, &Skin36, &Skin37, &Skin38, &Skin39, &Skin40,
    &Skin41, &Skin42, &Skin43, &Skin44, &Skin45, &Skin46, &Skin47, &Skin48,
    &Skin49, &Skin50, &Skin51, &Skin52, &Skin53, &Skin54, &Skin55, &Skin56,
    &Skin57, &Skin58, &Skin59, &Skin60, &Skin61, &Skin62, &Skin63, &Skin64,
    &Skin65, &Skin66, &Skin67, &Skin68, &Skin69, &Skin70, &Skin71, &Skin72,
    &Skin73, &Skin74, &Skin75, &Skin76, &Skin77, &Skin78, &Skin79, &Skin80,
    &Skin81, &Skin82, &Skin83, &Skin84, &Skin85, &Skin86, &Skin87, &Skin88,
    &Skin89, &Skin90, &Skin91, &Skin92, &Skin93, &Skin94, &Skin95, &Skin96,
    &Skin97, &Skin98,
}};

// Slots 98 to 104 repeat earlier slots: the very same block, not a copy.
constexpr std::array<std::int32_t, 7> kRepeatedSlot{5, 76, 66, 78, 83, 92, 75};

}  // namespace

const Bytes* SkinBlockOfSlot(std::int32_t slot) {
  // Slot 1 gives kBlocks[0], the address of Skin01, and slot 97 gives kBlocks[96], the address of
  // Skin97; the subtraction is safe because the range check runs first.
  if (slot >= 1 && slot <= 97) return kBlocks[static_cast<std::size_t>(slot - 1)];
  // Every entry of kRepeatedSlot lies in 1 to 97, so the recursive call is answered by the line
  // above after one level. For example, slot 100 gives index 2, entry 66, kBlocks[65], the address
  // of Skin66: the same pointer that slot 66 returns.
  if (slot >= 98 && slot <= 104) return SkinBlockOfSlot(kRepeatedSlot[static_cast<std::size_t>(slot - 98)]);
  // SkinSlotCount is 105, so this is the only way to reach kBlocks[97]. If the count changes, this
  // branch moves with it while the array stays 98 long.
  if (slot == SkinSlotCount) return kBlocks[97];
  // Zero, negative slots and anything above 105 end here. The caller must check for null before
  // taking the length or data.
  return nullptr;
}
