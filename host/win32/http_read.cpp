#include "host/win32/http_read.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <memory>
#include <string>

#include "host/win32/wide_text.h"

namespace {

// The notice server tells clients apart by these; keep them byte for byte.
constexpr const wchar_t* kUserAgent = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
// The pair keeps the read out of every cache on the way, HTTP/1.0 ones
// (Pragma) and HTTP/1.1 ones (Cache-Control) alike.
constexpr const wchar_t* kHeaders = L"Pragma: no-cache\r\nCache-Control: no-cache\r\n";
constexpr DWORD kConnectMs = 10'000;
constexpr DWORD kQuietMs = 30'000;
constexpr std::size_t kMaxBody = 8u << 20;

struct InternetClose {
  void operator()(HINTERNET handle) const noexcept { InternetCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetClose>;

}  // namespace

Bytes HttpReadDocument(const Text& url) {
  // The fragment belongs to the reader, not the server.
  const std::wstring address = WideFromGbk(url.View().substr(0, url.View().find('#')));
  if (address.empty()) return Bytes();

  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(address.c_str(), 0, 0, &parts)) return Bytes();
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return Bytes();
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  // Always direct: no proxy the system is set to may reroute it.
  Internet session(InternetOpenW(kUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!session) return Bytes();
  DWORD connect = kConnectMs, quiet = kQuietMs;
  InternetSetOptionW(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOptionW(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &quiet, sizeof quiet);
  InternetSetOptionW(session.get(), INTERNET_OPTION_SEND_TIMEOUT, &quiet, sizeof quiet);
  Internet connection(InternetConnectW(session.get(), host.c_str(), parts.nPort, nullptr, nullptr,
                                       INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return Bytes();
  const wchar_t* accept[] = {L"*/*", nullptr};
  // Never from or into a cache, no cookies, no dialog boxes.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  Internet request(HttpOpenRequestW(connection.get(), L"GET", path.c_str(), L"HTTP/1.0", nullptr,
                                    accept, flags, 0));
  if (!request) return Bytes();
  if (!HttpSendRequestW(request.get(), kHeaders, static_cast<DWORD>(-1L), nullptr, 0)) return Bytes();

  std::string body;
  char chunk[16384];
  DWORD read = 0;
  while (body.size() < kMaxBody &&
         InternetReadFile(request.get(), chunk, sizeof chunk, &read) && read > 0) {
    body.append(chunk, std::min<std::size_t>(read, kMaxBody - body.size()));
  }
  return Bytes(body);
}
