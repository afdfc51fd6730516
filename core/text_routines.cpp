#include "core/text_routines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

bool IsLeadByte(unsigned char byte) { return byte >= 0x80; }

unsigned char FoldAscii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Offset where a scan that starts at 1-based position `start` begins.
std::int32_t FirstOffset(std::optional<std::int32_t> start) {
  if (!start) return 0;
  return *start > 1 ? *start - 1 : 0;
}

// The next offset at or after `from` holding the sought text's first byte,
// in either case when case is ignored. Offsets asked for never go down, so
// each case's last answer stays good until the scan passes it: every byte is
// looked at once per case, however often the other case turns up.
class FirstByteFinder {
 public:
  FirstByteFinder(std::string_view text, std::size_t end, unsigned char first, bool ignoreCase)
      : text_(text), end_(end) {
    const unsigned char folded = FoldAscii(first);
    bytes_[0] = first;
    cases_ = 1;
    if (ignoreCase && folded >= 'a' && folded <= 'z') {
      bytes_[0] = folded;
      bytes_[1] = static_cast<unsigned char>(folded - 'a' + 'A');
      cases_ = 2;
    }
  }

  std::size_t Next(std::size_t from) {
    std::size_t nearest = std::string_view::npos;
    for (int i = 0; i < cases_; ++i) {
      if (!known_[i] || (next_[i] != std::string_view::npos && next_[i] < from)) {
        const void* found = from < end_ ? std::memchr(text_.data() + from, bytes_[i], end_ - from) : nullptr;
        next_[i] = found == nullptr ? std::string_view::npos
                                    : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
        known_[i] = true;
      }
      nearest = std::min(nearest, next_[i]);
    }
    return nearest;
  }

 private:
  std::string_view text_;
  std::size_t end_;  // candidates lie before it
  unsigned char bytes_[2] = {};
  int cases_ = 1;
  bool known_[2] = {};
  std::size_t next_[2] = {};
};

bool MatchesAt(std::string_view text, std::size_t offset, std::string_view sought,
               bool ignoreCase) {
  if (!ignoreCase) return std::memcmp(text.data() + offset, sought.data(), sought.size()) == 0;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    if (FoldAscii(static_cast<unsigned char>(text[offset + i])) !=
        FoldAscii(static_cast<unsigned char>(sought[i]))) {
      return false;
    }
  }
  return true;
}

// The offset of the first occurrence of `sought` (not empty) that starts a
// character, counting characters from `from`; npos when there is none.
//
// Rather than step through every character, it jumps from one occurrence of
// the sought text's first byte to the next, and decides whether that offset
// starts a character by looking back: a byte below 0x80 never leads, so the
// offset after one always starts a character, and from there every byte of
// 0x80 or more leads a pair. The look back stops at the last offset known to
// start a character, so no byte is looked at twice: linear in the text.
std::size_t FindCharacterAligned(std::string_view text, std::string_view sought, std::size_t from,
                                 bool ignoreCase) {
  if (from > text.size() || text.size() - from < sought.size()) return std::string_view::npos;
  const std::size_t lastStart = text.size() - sought.size();
  FirstByteFinder candidates(text, lastStart + 1, static_cast<unsigned char>(sought[0]), ignoreCase);
  std::size_t known = from;  // starts a character; everything before it is settled
  for (std::size_t next = from;;) {
    const std::size_t candidate = candidates.Next(next);
    if (candidate == std::string_view::npos) return std::string_view::npos;
    std::size_t run = candidate;  // back over the bytes that lead pairs
    while (run > known && IsLeadByte(static_cast<unsigned char>(text[run - 1]))) --run;
    if ((candidate - run) % 2 == 0) {
      if (MatchesAt(text, candidate, sought, ignoreCase)) return candidate;
      known = candidate;
    } else {
      known = candidate + 1;  // the candidate is a trail byte
    }
    next = candidate + 1;
  }
}

}  // namespace

Text JoinTextList(std::initializer_list<const Text*> texts) {
  std::size_t total = 0;  // measured first, so the result is allocated once
  for (const Text* text : texts) total += static_cast<std::size_t>(text->Length());
  Text joined = Text::Allocate(total);
  char* out = joined.Buffer();
  for (const Text* text : texts) {
    std::memcpy(out, text->CString(), static_cast<std::size_t>(text->Length()));
    out += text->Length();
  }
  return joined;
}

int CompareTexts(const Text& a, const Text& b) {
  // CString() of an absent text is "", so absent and "" compare alike.
  const int order = std::strcmp(a.CString(), b.CString());  // strcmp compares as unsigned char
  return (order > 0) - (order < 0);
}

std::int32_t TextByteLength(const Text& text) { return text.Length(); }

std::int64_t TruncateTowardZero(double value) {
  // Values beyond the 64-bit range (and NaN) have no integer part to keep;
  // clamp rather than let the conversion be undefined.
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::int32_t SearchText(const Text& text, const Text& sought,
                        std::optional<std::int32_t> start, bool ignoreCase) {
  const std::int32_t length = text.Length();
  const std::int32_t offset = FirstOffset(start);
  const std::int32_t remaining = offset < length ? length - offset : 0;
  if (sought.IsEmpty()) return remaining > 0 ? 1 : -1;
  if (remaining == 0) return -1;
  const std::size_t found = FindCharacterAligned(text.View(), sought.View(),
                                                 static_cast<std::size_t>(offset), ignoreCase);
  return found == std::string_view::npos ? -1 : static_cast<std::int32_t>(found) + 1;
}

Text ReplaceText(const Text& text, const Text& sought, const Text& replacement,
                 std::optional<std::int32_t> start, std::optional<std::int32_t> count,
                 bool caseSensitive) {
  if (text.IsEmpty() || sought.IsEmpty()) return text;
  const std::string_view bytes = text.View();
  std::size_t offset = std::min(static_cast<std::size_t>(FirstOffset(start)), bytes.size());
  std::int32_t left = count.value_or(-1);  // negative: no limit
  std::string result(bytes.substr(0, offset));
  // Characters are counted afresh after each replaced occurrence.
  while (left != 0) {
    const std::size_t found = FindCharacterAligned(bytes, sought.View(), offset, !caseSensitive);
    if (found == std::string_view::npos) break;
    result.append(bytes.substr(offset, found - offset));
    result.append(replacement.View());
    offset = found + sought.View().size();
    if (left > 0) --left;
  }
  result.append(bytes.substr(offset));
  return Text(result);
}

Text LeftPart(const Text& text, std::int32_t count) {
  if (count <= 0) return Text();
  return Text(text.View().substr(0, static_cast<std::size_t>(std::min(count, text.Length()))));
}

Text RightPart(const Text& text, std::int32_t count) {
  if (count <= 0) return Text();
  const std::int32_t taken = std::min(count, text.Length());
  return Text(text.View().substr(static_cast<std::size_t>(text.Length() - taken)));
}

Text TextFromBytes(const Bytes& bytes) {
  return Text(bytes.View());  // Text keeps what lies before the first NUL
}
