// Installing the skin engine and attaching a skin, on the scripted host, and
// the slot table's sharing.
#include "skin/apply_skin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/host.h"
#include "skin/skin_catalogue.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

// The scripted host's program directory joined with the engine's file name, the same path
// ApplySkin builds from ProgramDirectory. Every test seeds the file there or inspects it.
constexpr const char* kEnginePath = "/scripted/program/SkinH_EL.dll";

// An engine whose answer the test can tell from any other.
std::int32_t AttachRes(const unsigned char*, std::int32_t, const char*, std::int32_t, std::int32_t,
                       std::int32_t) {
  // The parameters match SkinH_AttachRes as declared, with Bytes and Text arriving as plain
  // pointers. No engine would return 1234 by chance, so GivesTheEnginesAnswer can tell that this
  // function was the one called.
  return 1234;
}

// Run takes a function of the host alone, so the slot goes in and the answer comes out through
// these globals. Each test sets slotToApply before it calls Run.
std::int32_t slotToApply = 0;
std::int32_t result = -1;
int ApplyOnce(Host& host) {
  host.Initialise();
  result = ApplySkin(slotToApply);
  // This becomes Run's result. A normal course gives 0, while a fatal error gives -1 instead, as
  // MissingEngineIsFatalNamingLibraryAndFunction expects.
  return 0;
}

// Turns a block into a std::string, so file contents compare with == and header bytes can be cut
// with substr.
std::string Bytes_(const Bytes& bytes) { return std::string(bytes.View()); }

TEST(SkinSlots, RepeatedSlotsGiveTheVeryBlockOfTheirOriginal) {
  // These pairs restate the catalogue's repeat table. Checking the pointer, Data and Length in
  // turn shows the slot shares its block rather than holding a copy.
  const std::pair<int, int> repeats[] = {{98, 5},  {99, 76},  {100, 66}, {101, 78},
                                         {102, 83}, {103, 92}, {104, 75}};
  for (const auto& [slot, original] : repeats) {
    ASSERT_NE(SkinBlockOfSlot(slot), nullptr);
    EXPECT_EQ(SkinBlockOfSlot(slot), SkinBlockOfSlot(original)) << slot;
    EXPECT_EQ(SkinBlockOfSlot(slot)->Data(), SkinBlockOfSlot(original)->Data()) << slot;
    EXPECT_EQ(SkinBlockOfSlot(slot)->Length(), SkinBlockOfSlot(original)->Length()) << slot;
  }
  // Collecting by data address counts shared blocks once, so the 105 slots minus the 7 repeats
  // should leave 98.
  std::set<const unsigned char*> distinct;
  for (int slot = 1; slot <= SkinSlotCount; ++slot) {
    const Bytes* block = SkinBlockOfSlot(slot);
    ASSERT_NE(block, nullptr) << slot;
    // Every slot, slot 105 included, must start with the same six header bytes. Otherwise some
    // slot would point at something that is not a skin block.
    EXPECT_EQ(Bytes_(*block).substr(0, 6), std::string(".SHE\0\3", 6)) << slot;
    distinct.insert(block->Data());
  }
  EXPECT_EQ(distinct.size(), 98u);  // slot 88 among them, a block of its own
  // The values just outside 1 to 105 on each side.
  for (int slot : {0, -1, 106}) EXPECT_EQ(SkinBlockOfSlot(slot), nullptr) << slot;
}

TEST(ApplySkin, WritesTheEngineHiddenOnceThenAttachesTheSlot) {
  ScriptedHost host;
  slotToApply = 88;
  EXPECT_EQ(host.Run(ApplyOnce), 0);
  // No export is set, so the scripted host's own engine answers 1 and ApplySkin passes that answer
  // on unchanged.
  EXPECT_EQ(result, 1);
  const ScriptedHost::FileState* engine = host.File(kEnginePath);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->bytes, Bytes_(SkinEngineImage));
  // The write is followed by the attribute call, so the engine ends up hidden rather than plain.
  EXPECT_EQ(engine->attributes, FileAttribute::Hidden);
  ASSERT_EQ(host.SkinAttaches().size(), 1u);
  const ScriptedHost::SkinAttach& attach = host.SkinAttaches()[0];
  EXPECT_EQ(attach.data, SkinBlockOfSlot(88)->Data());
  EXPECT_EQ(attach.length, SkinBlockOfSlot(88)->Length());
  EXPECT_EQ(attach.text, "");  // a pointer to a zero byte, never null
  EXPECT_EQ((std::vector<std::int32_t>(attach.arguments, attach.arguments + 3)),
            (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(ApplySkin, GivesTheEnginesAnswer) {
  ScriptedHost host;
  // This replaces the library's export for this host only. Any result other than 1234 would mean
  // the call went somewhere else.
  host.Export<AttachRes>("SkinH_EL.dll", "SkinH_AttachRes");
  slotToApply = 5;
  EXPECT_EQ(host.Run(ApplyOnce), 0);
  EXPECT_EQ(result, 1234);
}

TEST(ApplySkin, AnythingAlreadyThereIsLeftAlone) {
  const struct {
    const char* what;
    bool directory;
    std::string bytes;
    std::int32_t attributes;
  } cases[] = {
      {"the engine, hidden", false, std::string(SkinEngineImage.View()), FileAttribute::Hidden},
      {"an empty file", false, "", 0},
      {"a foreign file", false, "not an engine", FileAttribute::ReadOnly},
      {"a directory", true, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHost host;
    if (c.directory) {
      // A directory of the engine's name also counts as present, so ApplySkin writes nothing over
      // it and the attach still happens.
      host.SeedDirectory(kEnginePath);
    } else {
      host.SeedFile(kEnginePath, c.bytes, c.attributes);
    }
    slotToApply = 88;
    EXPECT_EQ(host.Run(ApplyOnce), 0);
    EXPECT_EQ(host.SkinAttaches().size(), 1u);
    for (const std::string& entry : host.Journal()) {
      // rfind with position 0 is a prefix test: no journal entry may start with a write or an
      // attribute change.
      EXPECT_EQ(entry.rfind("write", 0), std::string::npos) << entry;
      EXPECT_EQ(entry.rfind("attributes", 0), std::string::npos) << entry;
    }
    const ScriptedHost::FileState* there = host.File(kEnginePath);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(there->bytes, c.bytes);
    EXPECT_EQ(there->attributes, c.attributes);
  }
}

TEST(ApplySkin, SlotsOutsideTheTableAttachNothingButTheEngineIsStillWritten) {
  for (std::int32_t slot : {0, -1, 106}) {
    SCOPED_TRACE(slot);
    ScriptedHost host;
    slotToApply = slot;
    EXPECT_EQ(host.Run(ApplyOnce), 0);
    // The engine is written before the slot is looked up, so an invalid slot still installs the
    // file but returns 0.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(host.SkinAttaches().empty());
    for (const std::string& entry : host.Journal()) {
      EXPECT_EQ(entry.find("SkinH_AttachRes"), std::string::npos) << entry;  // not even resolved
    }
    ASSERT_NE(host.File(kEnginePath), nullptr);
  }
}

TEST(ApplySkin, MissingEngineIsFatalNamingLibraryAndFunction) {
  ScriptedHost host;
  host.RemoveLibrary("SkinH_EL.dll");
  slotToApply = 88;
  // When the library is missing, the run ends as fatal with -1. Exactly one error is raised, and
  // its message names both the library and the function.
  EXPECT_EQ(host.Run(ApplyOnce), -1);
  ASSERT_EQ(host.FatalErrors().size(), 1u);
  EXPECT_NE(host.FatalErrors()[0].find("SkinH_EL.dll"), std::string::npos);
  EXPECT_NE(host.FatalErrors()[0].find("SkinH_AttachRes"), std::string::npos);
}

}  // namespace
