// Cutting a field out of a document from between two markers.
#pragma once

#include <cstdint>

#include "core/text.h"

// The part of `text` between the first occurrence of `left` at or after byte
// `start` (0 or 1: from the first byte) and the first occurrence of `right`
// after the end of that `left`; the empty text when either is not found or
// `right` is empty. Nothing is trimmed. Markers match on character
// boundaries, ASCII letters in any case unless `caseSensitive`.
//
// In either marker "#引号" stands for a double quote ("): the caller's marker
// variable holds the marker with it replaced afterwards, whatever the outcome.
//
// A start above 1 only moves where `left` is looked for: `right` is always
// looked for from the byte after `left`, so a later start never cuts into
// the field it finds.
Text TextBetween(const Text& text, Text& left, Text& right, std::int32_t start = 0,
                 bool caseSensitive = false);
