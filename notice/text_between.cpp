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
  if (found == -1 || right.IsEmpty()) return Text();
  // The field starts right after this occurrence of the left marker; the
  // right one is looked for from there, characters counted from there, in
  // place rather than in a copy of the rest of the document.
  const std::int32_t after = found - 1 + TextByteLength(left);
  const std::int32_t end = SearchText(text, right, after + 1, ignoreCase);
  if (end == -1) return Text();
  return Text(text.View().substr(static_cast<std::size_t>(after),
                                 static_cast<std::size_t>(end - 1 - after)));
}
