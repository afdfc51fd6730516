/*
 * Tests the core value types and text helpers. Text is a NUL-free byte string that can be absent,
 * a shared constant or owned, and its _t literals are GBK bytes; Bytes may hold NULs. The tests
 * then cover joining, unsigned bytewise comparison, truncating doubles, 1-based search and
 * replacement, byte-counted left and right parts, and Text made from Bytes. They treat a byte of
 * 0x80 or above as the start of a two-byte character, so a match counts only where a character
 * begins; an exhaustive test compares SearchText with a plain walk that follows that rule.
 * allocation_log counts allocations and frees between Start and Stop.
 */
#include "core/text_routines.h"

#include <gtest/gtest.h>

#include "tests/allocation_log.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string S(const Text& text) { return std::string(text.View()); }

TEST(TextValue, LiteralsAreGbkBytes) {
  const Text marker = "【dez开始】"_t;
  EXPECT_EQ(S(marker), "\xA1\xBE" "dez" "\xBF\xAA\xCA\xBC" "\xA1\xBF");
  EXPECT_EQ(S("请输入播放地址"_t).substr(0, 2), "\xC7\xEB");
}

TEST(TextValue, EmptyAbsentAndConstantsBehaveAlike) {
  const Text absent;
  EXPECT_FALSE(absent.HasStorage());
  EXPECT_STREQ(absent.CString(), "");
  // Construction stops at an embedded NUL, so "ab\0cd" keeps only "ab", and an empty result stays
  // absent.
  EXPECT_FALSE(Text(std::string_view()).HasStorage());  // an empty result needs no storage
  EXPECT_EQ(Text(std::string_view("ab\0cd", 5)).Length(), 2);  // never a NUL inside

  const Text constant = "abc"_t;
  const Text copy = constant;  // a constant is shared, not copied
  // A copy of a constant points at the same bytes, while a copy of an owned value gets storage of
  // its own.
  EXPECT_EQ(copy.CString(), constant.CString());
  EXPECT_TRUE(copy.IsConstant());

  Text owned("xyz");
  Text ownedCopy = owned;
  EXPECT_NE(ownedCopy.CString(), owned.CString());
  owned = ownedCopy;  // new value first, then the old one goes
  EXPECT_EQ(S(owned), "xyz");
  // Self-assignment must keep the value, which would be lost if the old storage were released
  // before the new value was taken.
  owned = owned;
  EXPECT_EQ(S(owned), "xyz");
  owned = Text();  // releasing to absent
  EXPECT_EQ(owned.Length(), 0);
}

TEST(BytesValue, HoldsNulsAndSharesConstants) {
  const Bytes block(std::string_view("a\0b", 3));
  EXPECT_EQ(block.Length(), 3);
  const Bytes copy = block;
  EXPECT_EQ(copy.View(), block.View());
  // A Bytes copy gets storage of its own, but one made with Constant still points at the static
  // array after copying.
  EXPECT_NE(copy.Data(), block.Data());
  static const unsigned char kData[] = {1, 0, 2};
  const Bytes constant = Bytes::Constant(kData, sizeof kData);
  EXPECT_EQ(Bytes(constant).Data(), kData);
  EXPECT_EQ(Bytes().Length(), 0);
}

TEST(JoinTexts, JoinsInOrderIntoNewStorage) {
  const Text absent;
  const Text joinedEmpty = JoinTexts(absent, absent);
  // Unlike an empty string_view, which gives an absent Text, a join always gives owned storage,
  // even when it is empty; absent parts add nothing.
  EXPECT_TRUE(joinedEmpty.HasStorage());
  EXPECT_FALSE(joinedEmpty.IsConstant());
  EXPECT_EQ(joinedEmpty.Length(), 0);
  EXPECT_EQ(S(JoinTexts("ab"_t, "cd"_t)), "abcd");
  EXPECT_EQ(S(JoinTexts("http://h/?url="_t, Text("a b?c&d#e"), absent, "通道"_t)),
            "http://h/?url=a b?c&d#e\xCD\xA8\xB5\xC0");
  EXPECT_EQ(S(JoinTexts("x"_t)), "x");
}

TEST(JoinTexts, AllocatesOnceWhateverTheCount) {
  const Text a("first"), b("second"), c("third");
  allocation_log::Start();
  const Text joined = JoinTexts(a, b, c, a, "literal"_t);
  allocation_log::Stop();
  // One allocation for five parts means the total length is known before any bytes are copied.
  EXPECT_EQ(allocation_log::Allocations(), 1);
  EXPECT_EQ(S(joined), "firstsecondthirdfirstliteral");
}

TEST(CompareTexts, OrdersBytewiseUnsigned) {
  struct Case {
    Text a, b;
    int expected;
  };
  // Absent equals empty, and a proper prefix sorts first; "\x80" above "z" shows that bytes
  // compare as unsigned, and "a" above "A" shows there is no case folding.
  const Case cases[] = {
      {Text(), ""_t, 0},
      {""_t, Text(), 0},
      {Text(), "a"_t, -1},
      {"a"_t, Text(), 1},
      {"ab"_t, "abc"_t, -1},
      {"abc"_t, "ab"_t, 1},
      {"abc"_t, "abc"_t, 0},
      {Text("\x80"), "z"_t, 1},
      {"2.5"_t, "2.5 "_t, -1},
      {"a"_t, "A"_t, 1},  // no case folding
      {"2.5"_t, "2.5"_t, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareTexts(c.a, c.b), c.expected) << "'" << S(c.a) << "' vs '" << S(c.b) << "'";
  }
}

TEST(TextByteLength, CountsBytes) {
  EXPECT_EQ(TextByteLength(Text()), 0);
  EXPECT_EQ(TextByteLength("abc"_t), 3);
  // Two GBK characters take four bytes.
  EXPECT_EQ(TextByteLength("通道"_t), 4);
}

TEST(TruncateTowardZero, CutsTheFraction) {
  EXPECT_EQ(TruncateTowardZero(2.9), 2);
  EXPECT_EQ(TruncateTowardZero(-2.9), -2);
  // 1128.0 - 400.0 gives exactly 728; out of range the result is clamped to the int64 limits, and
  // NaN gives 0.
  EXPECT_EQ(TruncateTowardZero(1128.0 - 400.0), 728);
  EXPECT_EQ(TruncateTowardZero(-0.5), 0);
  // No undefined conversion outside the range.
  EXPECT_EQ(TruncateTowardZero(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TruncateTowardZero(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(TruncateTowardZero(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SearchText, FindsOnCharacterBoundaries) {
  struct Case {
    Text text, sought;
    std::optional<std::int32_t> start;
    bool ignoreCase;
    std::int32_t expected;
  };
  // Results are 1-based, with -1 for none. In "\xB1\x41" "A" the first A is the second byte of a
  // pair, so the match is at 3; "\xB1\xB2\xB2\xB3" splits into B1B2 and B2B3, so B2B2 is not found
  // from 1, but from start 2 the characters are counted from byte 2 (B2B2, B3), so it is found at
  // 2.
  const Case cases[] = {
      {"abc"_t, ""_t, std::nullopt, false, 1},
      {"abc"_t, ""_t, 3, false, 1},  // position 1 whatever the start
      {""_t, ""_t, std::nullopt, false, -1},
      {"abc"_t, ""_t, 4, false, -1},
      {"abc"_t, "c"_t, 4, false, -1},  // start beyond the text
      {"abcb"_t, "b"_t, 3, false, 4},  // counted from the whole text
      {"abc"_t, "B"_t, std::nullopt, true, 2},
      {"abc"_t, "B"_t, std::nullopt, false, -1},
      {"abc"_t, "a"_t, 0, false, 1},
      {"abc"_t, "a"_t, 1, false, 1},
      {"abc"_t, "a"_t, -7, false, 1},
      {Text("\xB1\x41"), "A"_t, std::nullopt, false, -1},  // a trail byte is no character
      {Text("\xB1\x41" "A"), "A"_t, std::nullopt, false, 3},
      {Text("x\xB1"), "q"_t, std::nullopt, false, -1},  // lead byte at the end
      {"【dez开始】2.5"_t, "【DEZ开始】"_t, 0, true, 1},
      {"ab"_t, "abc"_t, std::nullopt, false, -1},
      {"aXbxc"_t, "xC"_t, std::nullopt, true, 4},
      // Runs of bytes that lead pairs: only every other one starts a character.
      {Text("\xB1\xB1\xB1\xB1"), Text("\xB1\xB1"), std::nullopt, false, 1},
      {Text("\xB1\xB2\xB2\xB3"), Text("\xB2\xB3"), std::nullopt, false, 3},
      {Text("\xB1\xB2\xB2\xB3"), Text("\xB2\xB2"), std::nullopt, false, -1},
      {Text("\xB1\xB2\xB2\xB3"), Text("\xB2\xB2"), 2, false, 2},  // characters counted from the start
      {Text("\xB1\x41\xB1\x41\x41"), "a"_t, std::nullopt, true, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchText(c.text, c.sought, c.start, c.ignoreCase), c.expected)
        << "'" << S(c.sought) << "' in '" << S(c.text) << "'";
  }
}

TEST(ReplaceText, ReplacesEveryOccurrenceLeftToRight) {
  struct Case {
    Text text, sought, replacement;
    std::string expected;
  };
  // Matches are replaced left to right without overlap, so "aaa" with "aa" gives "ba"; the final
  // true keeps the search case-sensitive.
  const Case cases[] = {
      {"href=#引号"_t, "#引号"_t, "\""_t, "href=\""},
      {"#引号x#引号"_t, "#引号"_t, "\""_t, "\"x\""},
      {"aaa"_t, "aa"_t, "b"_t, "ba"},  // never overlapping
      {""_t, "a"_t, "b"_t, ""},
      {"abc"_t, ""_t, "x"_t, "abc"},
      {"abc"_t, "B"_t, "x"_t, "abc"},  // case-sensitive
      {Text("\xB1\x41" "A"), "A"_t, "z"_t, "\xB1\x41z"},  // steps over characters
      {"abab"_t, "b"_t, ""_t, "aa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(S(ReplaceText(c.text, c.sought, c.replacement, std::nullopt, std::nullopt, true)),
              c.expected);
  }
  // Replacing the whole text with nothing gives an absent Text.
  EXPECT_FALSE(ReplaceText("ab"_t, "ab"_t, ""_t, std::nullopt, std::nullopt, true).HasStorage());
  // Forms the program does not use still behave sensibly.
  EXPECT_EQ(S(ReplaceText("aXaxa"_t, "x"_t, "-"_t, std::nullopt, std::nullopt, false)), "a-a-a");
  // Start 2 with count 2 replaces the second and third "a", leaving the first and last.
  EXPECT_EQ(S(ReplaceText("aaaa"_t, "a"_t, "b"_t, 2, 2, true)), "abba");
  // As in SearchText, characters are counted from the start byte, so B2B2 matches from byte 2.
  EXPECT_EQ(S(ReplaceText(Text("\xB1\xB2\xB2\xB3"), Text("\xB2\xB2"), "x"_t, 2, std::nullopt, true)),
            "\xB1x\xB3");
}

// Searching jumps between candidate bytes rather than stepping through every
// character: on every short text over bytes that lead, trail and fold, it
// finds what a plain walk through the characters finds.
TEST(SearchText, AgreesWithAWalkThroughTheCharacters) {
  // Reference search: tries each character start from `offset`, stepping two bytes after a byte of
  // 0x80 or above, folds only ASCII A to Z, and returns a 1-based position.
  const auto walk = [](std::string_view text, std::string_view sought, std::size_t offset,
                       bool ignoreCase) -> std::int32_t {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (; offset + sought.size() <= text.size();
         offset += static_cast<unsigned char>(text[offset]) >= 0x80 ? 2 : 1) {
      bool same = true;
      for (std::size_t i = 0; i < sought.size() && same; ++i) {
        same = ignoreCase ? fold(text[offset + i]) == fold(sought[i]) : text[offset + i] == sought[i];
      }
      if (same) return static_cast<std::int32_t>(offset) + 1;
    }
    return -1;
  };
  const std::string alphabet = "aA\xB1\xE1";
  std::vector<std::string> texts{""};
  // `texts` grows while it is being walked, so this builds every string of length 0 to 6 over the
  // four bytes, 5461 in all; because they come shortest first, the loop stops at the first one of
  // length 6.
  for (std::size_t i = 0; i < texts.size() && texts[i].size() < 6; ++i) {
    for (char c : alphabet) texts.push_back(texts[i] + c);
  }
  int mismatches = 0;
  for (const std::string& text : texts) {
    for (const std::string& sought : texts) {
      if (sought.empty() || sought.size() > 2) continue;
      for (std::int32_t start = 1; start <= 3; ++start) {
        for (bool ignoreCase : {false, true}) {
          const std::int32_t expected =
              static_cast<std::size_t>(start - 1) < text.size() ? walk(text, sought, start - 1, ignoreCase) : -1;
          const std::int32_t found = SearchText(Text(text), Text(sought), start, ignoreCase);
          // Every mismatch is counted, but only the first five are printed, to keep the output
          // short.
          if (found != expected && ++mismatches <= 5) {
            ADD_FAILURE() << "'" << sought << "' in '" << text << "' from " << start << ": " << found
                          << ", not " << expected;
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Counts are in bytes: zero or negative gives empty, a count longer than the text gives all of it,
// and LeftPart can split a two-byte character.
TEST(LeftAndRightPart, CountBytes) {
  EXPECT_EQ(S(LeftPart("abc"_t, 0)), "");
  EXPECT_EQ(S(LeftPart("abc"_t, 5)), "abc");
  EXPECT_EQ(S(LeftPart("abc"_t, 2)), "ab");
  EXPECT_EQ(S(LeftPart("abc"_t, -3)), "");
  EXPECT_EQ(S(RightPart("abc"_t, 2)), "bc");
  EXPECT_EQ(S(RightPart("abc"_t, -1)), "");
  EXPECT_EQ(S(RightPart("abc"_t, 9)), "abc");
  EXPECT_EQ(S(RightPart(Text(), 2)), "");
  EXPECT_EQ(S(LeftPart("通道"_t, 1)), "\xCD");  // may cut a character in two
}

TEST(TextFromBytes, StopsAtTheFirstNul) {
  EXPECT_EQ(S(TextFromBytes(Bytes(std::string_view("ab\0c", 4)))), "ab");
  EXPECT_FALSE(TextFromBytes(Bytes()).HasStorage());
  // Anything before the first NUL passes through untouched, including leading bytes and line
  // endings; empty input, or a NUL in first place, gives an absent Text.
  EXPECT_EQ(S(TextFromBytes(Bytes(std::string_view("\xEF\xBB\xBFx\r\n")))), "\xEF\xBB\xBFx\r\n");
  EXPECT_FALSE(TextFromBytes(Bytes(std::string_view("\0ab", 3))).HasStorage());
}

}  // namespace
