/*
 * Holds the notice's address, the fallback page, this build's version and the field markers;
 * ReadNoticeField fetches the whole notice again on every call and returns the text between two
 * markers.
 */
#include "notice/notice.h"

#include "core/host.h"
#include "core/text_routines.h"
#include "notice/notice_settings.h"
#include "notice/text_between.h"

const Text NoticeUrl = "http://" VARNELO_NOTICE_HOST "/rodizareda1.txt"_t;
const Text FallbackPageUrl = "http://" VARNELO_FALLBACK_HOST ""_t;
const Text CurrentVersion = VARNELO_VERSION ""_t;

const Text VersionStartMarker = "【dez开始】"_t;
const Text VersionEndMarker = "【dez结束】"_t;
const Text AddressEndMarker = "【dez地址】"_t;

// Each call makes its own HTTP read, so reading the version and then the address takes two reads.
Text ReadNoticeField(const Text& start, const Text& end) {
  const Text document = TextFromBytes(TheHost().HttpRead(NoticeUrl));  // the bytes go at once
  Text left = start;  // TextBetween may write its markers: copies
  Text right = end;
  return TextBetween(document, left, right);
}
