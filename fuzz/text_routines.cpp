// The text routines over texts, positions and counts cut from the input.
// Each result is checked against what the routine promises, not against a
// second implementation of it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_routines.h"
#include "fuzz/require.h"

namespace {

// One byte chooses whether a number comes at all, so the empty case (no start, no count) is fuzzed
// as well as every int32, zero and negatives included.
std::optional<std::int32_t> MaybeNumber(FuzzedDataProvider& input) {
  if (!input.ConsumeBool()) return std::nullopt;
  return input.ConsumeIntegral<std::int32_t>();
}

// Where a scan from the 1-based `start` begins, as a byte offset.
std::int32_t FirstOffset(std::optional<std::int32_t> start) {
  // A 1-based start of 5 gives offset 4. A start of 1, 0, a negative start or none all give 0, the
  // text's first byte.
  return start && *start > 1 ? *start - 1 : 0;
}

// Only A to Z fold, so every byte above 0x7F, as in a multi-byte character, must match exactly.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameBytes(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  return std::ranges::equal(a, b, [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// Only a find is checked. A miss (-1) passes unchecked, since proving absence would take a second
// search implementation.
void CheckSearch(const Text& text, const Text& sought, std::optional<std::int32_t> start,
                 bool ignoreCase) {
  const std::int32_t found = SearchText(text, sought, start, ignoreCase);
  if (found == -1) return;
  Require(found >= 1 && found <= text.Length(), "a position lies within the text");
  // The empty text is found at 1 even when the start lies past it, so the offset checks below
  // would not hold for it.
  if (sought.IsEmpty()) {
    Require(found == 1, "the empty text is found at 1");
    return;
  }
  const std::int32_t offset = found - 1;
  Require(offset >= FirstOffset(start), "nothing is found before the start");
  // The length test comes first, so a find too near the end fails here instead of comparing a
  // shortened substring.
  Require(text.Length() - offset >= sought.Length() &&
              SameBytes(text.View().substr(static_cast<std::size_t>(offset),
                                           static_cast<std::size_t>(sought.Length())),
                        sought.View(), ignoreCase),
          "the sought text stands where it is found");
  // Starting at the find gives FirstOffset = found - 1, the very offset of the match, so the
  // search must return it and nothing later.
  Require(SearchText(text, sought, found, ignoreCase) == found,
          "searching from a find finds it again");
  // A case-sensitive match is also a case-insensitive one at the same place, so a folding search
  // from the same start stops there or before.
  if (!ignoreCase) {
    const std::int32_t folded = SearchText(text, sought, start, true);
    Require(folded >= 1 && folded <= found, "ignoring case finds it as early or earlier");
  }
}

// Here the bool is caseSensitive, the opposite sense from CheckSearch, so searches below pass
// !caseSensitive.
void CheckReplace(const Text& text, const Text& sought, const Text& replacement,
                  std::optional<std::int32_t> start, std::optional<std::int32_t> count,
                  bool caseSensitive) {
  const Text replaced = ReplaceText(text, sought, replacement, start, count, caseSensitive);
  // Clamped to the text, so a start of 10 on a 4-byte text keeps all 4 bytes.
  const auto kept = static_cast<std::size_t>(std::min(FirstOffset(start), text.Length()));
  Require(replaced.View().substr(0, kept) == text.View().substr(0, kept),
          "the bytes before the start are kept");
  // `count == 0` holds only when a count is given and is zero. An absent count falls through.
  if (count == 0 || SearchText(text, sought, start, !caseSensitive) == -1 || sought.IsEmpty()) {
    Require(replaced.View() == text.View(), "nothing to replace leaves the text as it was");
    return;
  }
  if (caseSensitive && CompareTexts(sought, replacement) == 0) {
    Require(replaced.View() == text.View(), "a text replaced by itself stays");
  }
  // Each replacement changes the length by the same amount.
  const std::int64_t grown = std::int64_t{replaced.Length()} - text.Length();
  // Replacing "ab" (2) by "xyz" (3) gives step 1, and two replacements grow the text by 2. "abc"
  // by "x" gives step -2, and two replacements give -4, so -4 / -2 = 2.
  const std::int64_t step = std::int64_t{replacement.Length()} - sought.Length();
  // With equal lengths, the number of replacements cannot be read from the length.
  if (step == 0) {
    Require(grown == 0, "replacing by a text of the same length keeps the length");
  } else {
    Require(grown % step == 0 && grown / step >= 1, "a whole number of replacements, one at least");
    // Only a positive count bounds the replacements. A negative or absent one sets no bound here.
    if (count && *count > 0) Require(grown / step <= *count, "no more replacements than asked");
  }
}

// For "abcdef" and count 4: LeftPart "abcd", RightPart "cdef". A count of -3 gives empty parts,
// and 99 the whole text.
void CheckParts(const Text& text, std::int32_t count) {
  const auto taken = static_cast<std::size_t>(std::clamp(count, 0, text.Length()));
  const std::string_view view = text.View();
  Require(LeftPart(text, count).View() == view.substr(0, taken), "LeftPart is the text's start");
  Require(RightPart(text, count).View() == view.substr(view.size() - taken),
          "RightPart is its end");
}

void CheckJoinAndCompare(const Text& a, const Text& b, const Text& c) {
  const Text joined = JoinTexts(a, b, c);
  Require(joined.View() == std::string(a.View()) + std::string(b.View()) + std::string(c.View()),
          "a joined text is its parts one after another");
  Require(JoinTexts(a).View() == a.View(), "one text joined is itself");
  // Exact negation, so the two orders must return mirrored values, not just opposite signs.
  Require(CompareTexts(a, b) == -CompareTexts(b, a), "comparing is antisymmetric");
  Require((CompareTexts(a, b) == 0) == (a.View() == b.View()),
          "equal texts, and only they, compare equal");
  Require(TextByteLength(joined) == a.Length() + b.Length() + c.Length(), "lengths add up");
}

void CheckTruncate(double value) {
  const std::int64_t truncated = TruncateTowardZero(value);
  if (std::isnan(value)) {
    Require(truncated == 0, "NaN gives 0");
  } else if (std::fabs(value) < 9.2e18) {
    Require(static_cast<double>(truncated) == std::trunc(value), "the integer part is kept");
  } else {
    // Beyond the range, infinities included, only the sign is required.
    Require((value > 0) == (truncated > 0), "a value out of range keeps its sign");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string raw = input.ConsumeRandomLengthString();
  const Text text(raw);
  const Text sought(input.ConsumeRandomLengthString());
  const Text replacement(input.ConsumeRandomLengthString());
  const auto start = MaybeNumber(input);
  const auto count = MaybeNumber(input);
  // The one bool is ignoreCase for CheckSearch and caseSensitive for CheckReplace, so each value
  // fuzzes both case rules across the two checks.
  const bool flag = input.ConsumeBool();
  const double number = input.ConsumeFloatingPoint<double>();

  // Bytes "ab\0c" give "ab". Without a NUL, find gives npos and the whole string is kept.
  Require(TextFromBytes(Bytes(raw)).View() == std::string_view(raw).substr(0, raw.find('\0')),
          "a text from bytes ends at their first NUL");
  CheckSearch(text, sought, start, flag);
  CheckReplace(text, sought, replacement, start, count, flag);
  // The start doubles as the part count, with 0 when absent.
  CheckParts(text, start.value_or(0));
  CheckJoinAndCompare(text, sought, replacement);
  CheckTruncate(number);
  return 0;
}
