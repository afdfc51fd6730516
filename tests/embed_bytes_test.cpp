// Data files embedded at build time arrive as Bytes constants, byte for byte.
#include <gtest/gtest.h>

#include "core/text.h"

extern const Bytes EmbeddedSample;
extern const Bytes EmbeddedEmpty;

namespace {

TEST(EmbeddedBytes, HoldEveryByteValueIncludingNulsAsAConstant) {
  ASSERT_EQ(EmbeddedSample.Length(), 512);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(EmbeddedSample.Data()[i], i) << "at " << i;
    EXPECT_EQ(EmbeddedSample.Data()[511 - i], i) << "at " << 511 - i;
  }
  // Copies share the constant's bytes rather than copying them.
  const Bytes copy = EmbeddedSample;
  EXPECT_EQ(copy.Data(), EmbeddedSample.Data());
  EXPECT_EQ(Bytes(copy).Data(), EmbeddedSample.Data());
}

TEST(EmbeddedBytes, EmptyFileGivesAnEmptyConstant) {
  EXPECT_EQ(EmbeddedEmpty.Length(), 0);
  EXPECT_TRUE(EmbeddedEmpty.IsEmpty());
}

}  // namespace
