// The notice document: where it is published, what it is compared with, and
// the markers around its two fields. The document is GBK text:
//   ...【dez开始】version【dez结束】download address【dez地址】...
#pragma once

#include "core/text.h"

extern const Text NoticeUrl;        // http, the notice server, /rodizareda1.txt
extern const Text FallbackPageUrl;  // http and the fallback site's host, nothing after it
extern const Text CurrentVersion;   // the project's version, "2.5"

// Markers, as constants: TextBetween takes its markers in the caller's own
// variables, so copy one into a local Text to use it.
extern const Text VersionStartMarker;  // "【dez开始】"
extern const Text VersionEndMarker;    // "【dez结束】", which also opens the address
extern const Text AddressEndMarker;    // "【dez地址】"

// A fresh read of the notice, and the field between the first `start` marker
// and the first `end` marker after it: empty when the read fails or a marker
// is missing. The read asks every cache on the way to stay out.
Text ReadNoticeField(const Text& start, const Text& end);
