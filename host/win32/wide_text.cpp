/*
 * Converts between GBK bytes and UTF-16 with code page 936, in two passes each way: one call
 * measures the result, the second fills a string of exactly that size.
 */
#include "host/win32/wide_text.h"

#include <windows.h>

namespace {
constexpr UINT kGbk = 936;
}

std::wstring WideFromGbk(std::string_view bytes) {
  if (bytes.empty()) return {};
  // A failed measure gives 0, so the result is then an empty string.
  const int length = MultiByteToWideChar(kGbk, 0, bytes.data(), static_cast<int>(bytes.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(kGbk, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return wide;
}

std::string GbkFromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(kGbk, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, "?", nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kGbk, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length,
                      "?", nullptr);
  return bytes;
}
