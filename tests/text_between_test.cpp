/*
 * Checks TextBetween, which returns the text between the first left marker and the first right
 * marker after it, through a table of edge cases: empty markers, missing markers, case, a 1-based
 * start position, and markers that must begin on a character boundary. It also checks that the
 * markers are passed by reference and may be rewritten: the #引号 placeholder in them becomes a
 * double quote, whether or not anything is found.
 */
#include "notice/text_between.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string S(const Text& text) { return std::string(text.View()); }

TEST(TextBetween, CutsTheFieldBetweenTheFirstMarkers) {
  struct Case {
    const char* what;
    Text text, left, right;
    const char* expected;
    std::int32_t start = 0;
    bool caseSensitive = false;
  };
  const Text notice = "公告【dez开始】2.5【dez结束】下载【dez开始】9.9【dez结束】"_t;
  // In `notice`, bytes 1 to 4 are the first two characters, the left marker takes 5 to 15, "2.5"
  // takes 16 to 18 and the right marker 19 to 29, so start 30 falls past the first field and
  // before the second left marker at byte 34.
  const Case cases[] = {
      {"the notice's version field", notice, "【dez开始】"_t, "【dez结束】"_t, "2.5"},
      {"left marker first in the text", "[x]"_t, "["_t, "]"_t, "x"},
      {"left marker ends the text", "abc["_t, "["_t, "]"_t, ""},
      {"right marker right after the left", "a[]b"_t, "["_t, "]"_t, ""},
      {"right marker only before the left", "]a[b"_t, "["_t, "]"_t, ""},
      {"no left marker", "abc"_t, "["_t, "]"_t, ""},
      {"empty text", Text(), "["_t, "]"_t, ""},
      {"first pair wins", "a[x]b[y]"_t, "["_t, "]"_t, "x"},
      {"nothing trimmed", "[ 2.5\r\n]"_t, "["_t, "]"_t, " 2.5\r\n"},
      {"same marker both sides", "|a|b|"_t, "|"_t, "|"_t, "a"},
      {"empty left: up to the right", "ab]c]"_t, Text(), "]"_t, "ab"},
      {"empty left, no right", "abc"_t, Text(), "]"_t, ""},
      {"empty left, empty text", Text(), Text(), "]"_t, ""},
      {"empty right", "a[b]"_t, "["_t, Text(), ""},
      {"letters in any case", "xabc1def"_t, "ABC"_t, "DEF"_t, "1"},
      {"case-sensitive when asked", "xabc1def"_t, "ABC"_t, "DEF"_t, "", 0, true},
      {"case-sensitive match", "xABC1DEF"_t, "ABC"_t, "DEF"_t, "1", 0, true},
      // The second byte of 【 (A1 BE) and the first of 】 (A1 BF) are not
      // characters of their own: a marker never starts inside a character.
      {"only on character boundaries", "\xA1\xBE" "a]"_t, "\xBE"_t, "]"_t, ""},
      {"start passes the first field", notice, "【dez开始】"_t, "【dez结束】"_t, "9.9", 30},
      {"start 1 is the first byte", "[x]"_t, "["_t, "]"_t, "x", 1},
      // The right marker is looked for from the end of the left one, however
      // far the start: the field is never cut into.
      {"start does not move the right search", "0123456789[ab]c]"_t, "["_t, "]"_t, "ab", 5},
  };
  for (const Case& c : cases) {
    // Copies, because TextBetween may rewrite its markers; the second check shows that it leaves
    // markers without the placeholder untouched.
    Text left = c.left;
    Text right = c.right;
    EXPECT_EQ(S(TextBetween(c.text, left, right, c.start, c.caseSensitive)), c.expected) << c.what;
    EXPECT_EQ(S(left), S(c.left)) << c.what << ": a marker without the placeholder stays";
    EXPECT_EQ(S(right), S(c.right)) << c.what;
  }
}

TEST(TextBetween, QuotePlaceholderIsReplacedInTheCallersMarkers) {
  struct Case {
    Text text, left, right;
    const char* expected;
    const char* leftAfter;
    const char* rightAfter;
  };
  // The placeholder is replaced at each place it occurs, so "#引号#引号" becomes two quotes, which
  // then match the two quotes in "a\"\"b]" and leave "b".
  const Case cases[] = {
      {"<a href=\"x.txt\">"_t, "href=#引号"_t, "#引号"_t, "x.txt", "href=\"", "\""},
      // Replaced also when nothing is found.
      {"no link here"_t, "href=#引号"_t, "#引号"_t, "", "href=\"", "\""},
      {Text(), "#引号#引号"_t, "]"_t, "", "\"\"", "]"},
      {"a\"\"b]"_t, "#引号#引号"_t, "]"_t, "b", "\"\"", "]"},
  };
  for (const Case& c : cases) {
    Text left = c.left;
    Text right = c.right;
    EXPECT_EQ(S(TextBetween(c.text, left, right)), c.expected) << S(c.left);
    EXPECT_EQ(S(left), c.leftAfter);
    EXPECT_EQ(S(right), c.rightAfter);
  }
}

}  // namespace
