// libcurl, loaded when the program first reads over HTTP instead of with the
// program itself: linked, it and the dozen libraries it brings (two TLS
// stacks, LDAP, SSH, RTMP) were loaded and bound at every start, in a
// process whose toolkit already holds some 180 libraries, and that took
// more of the start than anything the program itself does.
#pragma once

#include <curl/curl.h>

#include <optional>

// The functions of libcurl's easy interface that the HTTP read uses.
struct CurlLibrary {
  CURLcode (*globalInit)(long flags);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easyPerform)(CURL* handle);
  void (*easyCleanup)(CURL* handle);
  curl_slist* (*slistAppend)(curl_slist* list, const char* line);
  void (*slistFreeAll)(curl_slist* list);
};

// libcurl, loaded and initialised once, whichever thread asks first; null
// when it cannot be loaded, lacks one of the functions or fails to start.
const CurlLibrary* Curl();

// Loads the library file `file` (a name the dynamic loader looks up, or a
// path) and binds the functions; nothing when either fails, and then the
// file is let go again. It stays loaded for the rest of the process.
std::optional<CurlLibrary> LoadCurlLibrary(const char* file);
