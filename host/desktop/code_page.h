// Code-page conversion with iconv, apart from the toolkit so that services
// without a display (the file services) share it.
#pragma once

#include <string>
#include <string_view>

// Converts `input` from one iconv encoding to another; where an input unit
// cannot be converted, writes `replacement` and skips `skip` bytes of input.
std::string ConvertCodePage(const char* to, const char* from, std::string_view input,
                            std::string_view replacement, std::size_t skip);

// The application's GBK bytes as UTF-8, what GBK cannot hold as '?'.
std::string Utf8FromGbk(std::string_view bytes);
