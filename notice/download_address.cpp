#include "notice/download_address.h"

#include "core/text_routines.h"
#include "notice/notice.h"

Text ReadDownloadAddress() { return ReadNoticeField(VersionEndMarker, AddressEndMarker); }

bool IsSafeDownloadAddress(const Text& address) {
  // Found first at the very start, letters in any case.
  const auto begins = [&address](const Text& scheme) {
    return SearchText(address, scheme, std::nullopt, true) == 1;
  };
  if (!begins("http://"_t) && !begins("https://"_t)) return false;
  // Byte by byte is safe in GBK: a second byte is never below 0x40 nor 0x7F.
  for (const char c : address.View()) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}
