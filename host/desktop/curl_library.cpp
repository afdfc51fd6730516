#include "host/desktop/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// libcurl's soname, unchanged since 2006 (7.16).
constexpr const char* kCurlFile = "libcurl.so.4";

// Looked up first among libcurl's own dependencies: in the global scope
// every symbol its libraries need would be sought through the toolkit's
// libraries first, which made loading it three times slower. The address
// and thread sanitizers refuse libraries loaded so.
constexpr bool kUnderSanitizer =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||
    __has_feature(memory_sanitizer);
#else
    false;
#endif
constexpr int kOwnScopeFirst = kUnderSanitizer ? 0 : RTLD_DEEPBIND;

template <typename Function>
bool Bind(void* library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<CurlLibrary> LoadCurlLibrary(const char* file) {
  void* library = dlopen(file, RTLD_LAZY | RTLD_LOCAL | kOwnScopeFirst);
  if (library == nullptr) return std::nullopt;
  CurlLibrary curl{};
  const bool bound = Bind(library, "curl_global_init", curl.globalInit) &&
                     Bind(library, "curl_easy_init", curl.easyInit) &&
                     Bind(library, "curl_easy_setopt", curl.easySetopt) &&
                     Bind(library, "curl_easy_perform", curl.easyPerform) &&
                     Bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
                     Bind(library, "curl_slist_append", curl.slistAppend) &&
                     Bind(library, "curl_slist_free_all", curl.slistFreeAll);
  if (!bound) {
    dlclose(library);
    return std::nullopt;
  }
  return curl;
}

const CurlLibrary* Curl() {
  static std::once_flag once;
  static std::optional<CurlLibrary> loaded;
  // curl_global_init is not thread-safe itself: it runs here, once.
  std::call_once(once, [] {
    loaded = LoadCurlLibrary(kCurlFile);
    if (loaded && loaded->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) loaded.reset();
  });
  return loaded ? &*loaded : nullptr;
}
