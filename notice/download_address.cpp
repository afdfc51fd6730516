#include "notice/download_address.h"

#include <string_view>

#include "core/host.h"
#include "core/text_routines.h"
#include "notice/notice.h"
#include "notice/text_between.h"

Text ReadDownloadAddress() {
  Text document;
  {
    const Bytes notice = TheHost().HttpRead(NoticeUrl);
    document = TextFromBytes(notice);
  }  // the bytes are released once converted
  Text left = VersionEndMarker;  // TextBetween may write its markers: copies
  Text right = AddressEndMarker;
  return TextBetween(document, left, right, 0, false);
}

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsSafeDownloadAddress(const Text& address) {
  const std::string_view bytes = address.View();
  if (!StartsWithIgnoringCase(bytes, "http://") && !StartsWithIgnoringCase(bytes, "https://")) {
    return false;
  }
  // Byte by byte is safe in GBK: a second byte is never below 0x40 nor 0x7F.
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}
