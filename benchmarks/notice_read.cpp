// varnelo-bench-notice-read URL: one read of the notice as the program makes
// it at start, in a fresh process (libcurl's first use included); prints the
// milliseconds it took and the bytes that came.
#include <chrono>
#include <cstdio>

#include "host/desktop/http_read.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: varnelo-bench-notice-read URL\n", stderr);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const Bytes notice = HttpReadDocument(Text(argv[1]));
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  std::printf("read_ms=%.2f bytes=%zu\n", took.count(), notice.View().size());
  return notice.View().empty() ? 1 : 0;
}
