#include "notice/text_between.h"

#include "core/text_routines.h"

namespace {

void ReplaceQuotePlaceholder(Text& marker) {
  const Text placeholder = "#引号"_t;
  if (SearchText(marker, placeholder, std::nullopt, false) == -1) return;
  marker = ReplaceText(marker, placeholder, "\""_t, std::nullopt, std::nullopt, true);
}

}  // namespace

Text TextBetween(const Text& text, Text& left, Text& right, std::int32_t start,
                 bool caseSensitive) {
  // Both markers are brought to their real form before anything is
  // searched: the caller keeps them so, also when nothing is found.
  ReplaceQuotePlaceholder(left);
  ReplaceQuotePlaceholder(right);
  const bool ignoreCase = !caseSensitive;

  const std::int32_t found = SearchText(text, left, start, ignoreCase);
  if (found == -1) return Text();
  // The bytes that follow this occurrence of the left marker.
  const auto following = static_cast<std::int32_t>(TruncateTowardZero(
      static_cast<double>(TextByteLength(text)) - found - TextByteLength(left) + 1));
  const Text rest = RightPart(text, following);
  const std::int32_t end = SearchText(rest, right, std::nullopt, ignoreCase);
  if (end == -1) return Text();
  return LeftPart(rest, static_cast<std::int32_t>(TruncateTowardZero(static_cast<double>(end) - 1)));
}
