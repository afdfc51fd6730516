/*
 * Converts text between two iconv encodings through a 256-byte buffer, appending what each pass
 * produced and putting the replacement in for every unit it cannot convert; GBK to UTF-8 builds on
 * it.
 */
#include "host/desktop/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

std::string ConvertCodePage(const char* to, const char* from, std::string_view input,
                            std::string_view replacement, std::size_t skip) {
  iconv_t converter = iconv_open(to, from);
  // An encoding pair iconv does not know gives an empty string.
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string output;
  std::vector<char> chunk(256);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = chunk.data();
    std::size_t outLeft = chunk.size();
    const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    output.append(chunk.data(), chunk.size() - outLeft);
    if (done != static_cast<std::size_t>(-1)) break;
    // The buffer filled up; its contents are already appended, so the next pass starts empty.
    if (errno == E2BIG) continue;
    // EILSEQ or a sequence cut short at the end (EINVAL).
    output.append(replacement);
    // Capped at what is left, so inLeft never wraps below zero.
    const std::size_t step = std::min(skip, inLeft);
    in += step;
    inLeft -= step;
  }
  iconv_close(converter);
  return output;
}

std::string Utf8FromGbk(std::string_view bytes) { return ConvertCodePage("UTF-8", "GBK", bytes, "?", 1); }
