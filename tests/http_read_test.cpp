// HttpReadDocument against servers this process starts on 127.0.0.1.
#include "host/desktop/http_read.h"

#include "host/desktop/curl_library.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Caps that keep a misbehaving read from holding a test server for long; each
// stays well below the bounds the tests rely on being exceeded.
constexpr auto kServerLifetime = 25s;
constexpr auto kRequestWait = 3s;
constexpr auto kStallCap = 8s;
constexpr auto kStopGrace = 500ms;

// A bound large enough that only a missing or broken shorter bound reaches it.
constexpr auto kGenerous = 20s;

Text T(std::string_view s) { return Text(s); }

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= 0ms) return false;
    pollfd p{fd, events, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    if (ready > 0) return true;
  }
}

// A socket bound to a loopback port with no listener: connections are refused.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~ClosedPort() { close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  std::uint16_t Port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// Every byte value, NULs included, in an order where an offset slip shows.
char PatternByte(std::size_t i) { return static_cast<char>((i * 7 + i / 256) % 256); }

std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = PatternByte(i);
  return bytes;
}

constexpr std::size_t kEndless = SIZE_MAX;

struct Reply {
  std::string bytes;   // sent as is once the request head has arrived
  bool stall = false;  // then keep the connection open until the client hangs up
  // Then the first `streamed` bytes of Pattern(), one at a time `pace` apart,
  // or as fast as the client takes them when the pace is zero.
  std::size_t streamed = 0;
  std::chrono::milliseconds pace{0};
  bool reset = false;  // end with a reset once the client has everything, not a close
};

bool HoldsOpen(const Reply& reply) { return reply.stall || reply.streamed == kEndless; }

struct RawServerOptions {
  int backlog = 16;
  bool holdAccepting = false;  // leave the accept queue alone until AcceptFrom() says when
};

// Records each connection's raw request and answers the n-th connection with
// the n-th reply (the last one repeats). Stops at destruction at the latest;
// connections queued by then are still served and recorded.
class RawServer {
 public:
  explicit RawServer(std::vector<Reply> replies, RawServerOptions options = {})
      : replies_(std::move(replies)), options_(options) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listen_, options_.backlog) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    fcntl(listen_, F_SETFL, fcntl(listen_, F_GETFL) | O_NONBLOCK);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~RawServer() {
    Stop();
    if (listen_ >= 0) close(listen_);
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::uint16_t Port() const { return port_; }
  std::string Url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
  }

  void AcceptFrom(Clock::time_point when) { acceptFrom_ = when; }
  // The kernel's own count of connections waiting for accept(), and its
  // limit: the queue is full, and turns new connections away, past the limit.
  struct Queue {
    unsigned waiting = 0;
    unsigned limit = 0;
  };
  Queue AcceptQueue() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(listen_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return {};
    return {info.tcpi_unacked, info.tcpi_sacked};  // their meaning on a listener
  }

  void Stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
  }
  // These stop the server first, so everything the read caused is in.
  const std::vector<std::string>& Requests() {
    Stop();
    return requests_;
  }
  // Whether every connection held open ended because the client hung up,
  // rather than because the server gave up waiting.
  bool ClientsHungUp() {
    Stop();
    return held_ > 0 && hangUps_ == held_;
  }

 private:
  void Run() {
    const auto started = Clock::now();
    while (!stop_ && Clock::now() < started + kServerLifetime) {
      if (Clock::now() < acceptFrom_.load()) {
        std::this_thread::sleep_for(10ms);
        continue;
      }
      if (!WaitFor(listen_, POLLIN, Clock::now() + 20ms)) continue;
      const int connection = accept(listen_, nullptr, nullptr);
      if (connection >= 0) Serve(connection);
    }
    for (int connection; (connection = accept(listen_, nullptr, nullptr)) >= 0;) Serve(connection);
  }

  void Serve(int connection) {
    std::string request;
    const auto deadline = Clock::now() + kRequestWait;
    while (request.find("\r\n\r\n") == std::string::npos && WaitFor(connection, POLLIN, deadline)) {
      char buffer[4096];
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const Reply& reply = replies_[std::min(requests_.size(), replies_.size() - 1)];
    requests_.push_back(std::move(request));
    const auto sendDeadline = Clock::now() + kStallCap;
    Sent sent = Send(connection, reply.bytes, sendDeadline);
    if (sent == Sent::kAll && reply.streamed > 0) sent = Stream(connection, reply, sendDeadline);
    if (HoldsOpen(reply)) {
      ++held_;
      if (sent == Sent::kClientGone || (sent == Sent::kAll && WaitForHangUp(connection))) ++hangUps_;
    }
    if (reply.reset) ResetOnceDelivered(connection);
    close(connection);
  }

  enum class Sent { kAll, kClientGone, kGaveUp };

  static Sent Send(int connection, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
      if (!WaitFor(connection, POLLOUT, deadline)) return Sent::kGaveUp;
      const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (sent <= 0) return Sent::kClientGone;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return Sent::kAll;
  }

  static Sent Stream(int connection, const Reply& reply, Clock::time_point deadline) {
    const std::size_t block = reply.pace > 0ms ? 1 : 64 * 1024;
    std::string bytes;
    for (std::size_t at = 0; at < reply.streamed; at += bytes.size()) {
      bytes.resize(std::min(block, reply.streamed - at));
      for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(at + i);
      if (at > 0) std::this_thread::sleep_for(reply.pace);
      const Sent sent = Send(connection, bytes, deadline);
      if (sent != Sent::kAll) return sent;
    }
    return Sent::kAll;
  }

  // A reset throws away whatever the client has not acknowledged yet; waiting
  // for the acknowledgement makes "what arrived" everything that was sent.
  static void ResetOnceDelivered(int connection) {
    const auto deadline = Clock::now() + kRequestWait;
    for (int unacknowledged = 1; unacknowledged > 0 && Clock::now() < deadline;) {
      if (ioctl(connection, SIOCOUTQ, &unacknowledged) != 0) break;
      if (unacknowledged > 0) std::this_thread::sleep_for(1ms);
    }
    const linger abort{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }

  bool WaitForHangUp(int connection) {
    const auto cap = Clock::now() + kStallCap;
    std::optional<Clock::time_point> graceEnd;
    while (Clock::now() < cap) {
      if (stop_ && !graceEnd) graceEnd = Clock::now() + kStopGrace;
      if (graceEnd && Clock::now() >= *graceEnd) return false;
      if (!WaitFor(connection, POLLIN, Clock::now() + 20ms)) continue;
      char buffer[4096];
      if (recv(connection, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
  }

  std::vector<Reply> replies_;
  RawServerOptions options_;
  std::atomic<Clock::time_point> acceptFrom_{options_.holdAccepting ? Clock::time_point::max()
                                                                    : Clock::time_point::min()};
  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Touched by the server thread only until Stop() has joined it.
  std::vector<std::string> requests_;
  int held_ = 0;
  int hangUps_ = 0;
};

// cpp-httplib on an ephemeral loopback port, routes set before it starts.
class LibServer {
 public:
  explicit LibServer(const std::function<void(httplib::Server&)>& routes) {
    // cpp-httplib closes the connection after answering an HTTP/1.0 request,
    // yet its HTTP/1.1 reply announces keep-alive. curl believes the reply and
    // sends the next redirect hop on the closed connection whenever it has not
    // seen the close yet; it retries such a hop on a fresh connection, but only
    // five times in one transfer, so on a busy machine a long redirect chain
    // broke off. One request per connection makes every reply say
    // "Connection: close", which is what the server does anyway.
    server_.set_keep_alive_max_count(1);
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      listenEnded_ = true;
    });
    // stop() only takes effect on a running server, so wait for it to run
    // however long a busy machine takes; a server that never ran would never
    // stop. listen_after_bind marks it running before anything else.
    while (!server_.is_running() && !listenEnded_) std::this_thread::sleep_for(1ms);
  }
  ~LibServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LibServer(const LibServer&) = delete;
  LibServer& operator=(const LibServer&) = delete;

  std::string Url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> listenEnded_{false};
  std::thread thread_;
};

// Sets or unsets variables for one scope and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct Request {
  std::string line;
  std::vector<std::pair<std::string, std::string>> headers;  // name lower-cased
  std::string afterHead;                                     // bytes past the blank line

  std::vector<std::string> Values(std::string_view lowerName) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : headers) {
      if (name == lowerName) values.push_back(value);
    }
    return values;
  }
};

Request Parse(const std::string& raw) {
  Request request;
  const std::size_t headEnd = raw.find("\r\n\r\n");
  const std::string head = raw.substr(0, headEnd);
  if (headEnd != std::string::npos) request.afterHead = raw.substr(headEnd + 4);
  std::size_t start = 0;
  bool first = true;
  while (start <= head.size()) {
    std::size_t end = head.find("\r\n", start);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(start, end - start);
    start = end + 2;
    if (first) {
      request.line = line;
      first = false;
      continue;
    }
    const std::size_t colon = line.find(':');
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    request.headers.emplace_back(std::move(name), std::move(value));
  }
  return request;
}

using Values = std::vector<std::string>;

// The form every request takes, the first one and each redirect hop alike.
void ExpectRequestForm(const std::string& raw, const std::string& expectedLine) {
  SCOPED_TRACE("request:\n" + raw);
  ASSERT_NE(raw.find("\r\n\r\n"), std::string::npos) << "no complete request head";
  const Request request = Parse(raw);
  EXPECT_EQ(request.line, expectedLine);
  EXPECT_EQ(request.Values("user-agent"), Values{"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"});
  EXPECT_EQ(request.Values("accept"), Values{"*/*"});
  // Once each, on every hop: no cache on the way may answer with a stale notice.
  EXPECT_EQ(request.Values("pragma"), Values{"no-cache"});
  EXPECT_EQ(request.Values("cache-control"), Values{"no-cache"});
  EXPECT_EQ(request.Values("accept-encoding"), Values{}) << "compression must not be asked for";
  EXPECT_EQ(request.Values("cookie"), Values{});
  EXPECT_EQ(request.afterHead, "") << "a GET carries no body";
}

std::string Ok(std::string_view body) {
  return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         std::string(body);
}

bool IsAbsent(const Bytes& bytes) { return bytes.IsEmpty() && bytes.Data() == nullptr; }

TEST(HttpReadBounds, Defaults) {
  const HttpReadBounds bounds;
  EXPECT_EQ(bounds.connect, 10s);
  EXPECT_EQ(bounds.whole, 30s);
  EXPECT_EQ(bounds.maxBody, 8u * 1024 * 1024);
  EXPECT_EQ(bounds.maxRedirects, 10);
}

// libcurl is loaded by the first read: a file that is missing, or a library
// without libcurl's functions, leaves nothing to call rather than a null one.
TEST(CurlLibrary, LoadsOnlyALibraryWithEveryFunction) {
  EXPECT_FALSE(LoadCurlLibrary("libvarnelo-no-such-library.so.0"));
  EXPECT_FALSE(LoadCurlLibrary("libz.so.1"));  // loads, but is not libcurl
  const std::optional<CurlLibrary> curl = LoadCurlLibrary("libcurl.so.4");
  ASSERT_TRUE(curl);
  for (const void* function :
       {reinterpret_cast<const void*>(curl->globalInit), reinterpret_cast<const void*>(curl->easyInit),
        reinterpret_cast<const void*>(curl->easySetopt), reinterpret_cast<const void*>(curl->easyPerform),
        reinterpret_cast<const void*>(curl->easyCleanup), reinterpret_cast<const void*>(curl->slistAppend),
        reinterpret_cast<const void*>(curl->slistFreeAll)}) {
    EXPECT_NE(function, nullptr);
  }
  EXPECT_NE(Curl(), nullptr);
}

TEST(HttpReadDocument, SendsOneRequestOfTheExpectedFormWithoutTheFragment) {
  const struct {
    const char* target;  // what follows host:port in the URL
    const char* line;
  } cases[] = {
      {"/doc.txt?a=1#frag", "GET /doc.txt?a=1 HTTP/1.0"},
      {"/doc.txt", "GET /doc.txt HTTP/1.0"},
      {"", "GET / HTTP/1.0"},
      {"/doc.txt#", "GET /doc.txt HTTP/1.0"},
      {"/a#b#c", "GET /a HTTP/1.0"},
      {"/p#x?y=1", "GET /p HTTP/1.0"},        // a "?" inside the fragment is no query
      {"/p#frag with spaces", "GET /p HTTP/1.0"},  // fragment text curl would refuse
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    RawServer server({{Ok("document")}});
    EXPECT_EQ(HttpReadDocument(T(server.Url(c.target))).View(), "document");
    const auto& requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    ExpectRequestForm(requests[0], c.line);
  }
}

TEST(HttpReadDocument, IgnoresProxyVariables) {
  RawServer proxy({{Ok("from the proxy")}});
  RawServer origin({{Ok("from the origin")}});
  const std::string proxyUrl = proxy.Url("");
  ScopedEnvironment environment;
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                           "ALL_PROXY"}) {
    environment.Set(name, proxyUrl.c_str());
  }
  // A no_proxy inherited from the shell could hide a proxied read.
  environment.Set("no_proxy", nullptr);
  environment.Set("NO_PROXY", nullptr);

  EXPECT_EQ(HttpReadDocument(T(origin.Url("/doc"))).View(), "from the origin");
  EXPECT_EQ(proxy.Requests().size(), 0u);
  const auto& requests = origin.Requests();
  ASSERT_EQ(requests.size(), 1u);
  ExpectRequestForm(requests[0], "GET /doc HTTP/1.0");
}

TEST(HttpReadDocument, FollowsARedirectWithTheSameRequestFormAndNoCookies) {
  RawServer server({
      {"HTTP/1.0 302 Found\r\nLocation: /target?b=2\r\nSet-Cookie: session=1; Path=/\r\n"
       "Content-Length: 18\r\n\r\nmoved, see /target"},
      {Ok("the target")},
  });
  EXPECT_EQ(HttpReadDocument(T(server.Url("/start#frag"))).View(), "the target");
  const auto& requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  ExpectRequestForm(requests[0], "GET /start HTTP/1.0");
  ExpectRequestForm(requests[1], "GET /target?b=2 HTTP/1.0");
}

TEST(HttpReadDocument, StopsAfterMaxRedirects) {
  const struct {
    int hops;  // redirects between the first URL and the document
    std::optional<long> maxRedirects;  // none: the default bound
    bool arrives;
  } cases[] = {
      {0, 0, true},  {1, 0, false},  {1, -1, false},  // negative is no redirect, not unlimited
      {3, 3, true},  {4, 3, false},  {10, std::nullopt, true}, {11, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("hops " + std::to_string(c.hops) + ", max " +
                 (c.maxRedirects ? std::to_string(*c.maxRedirects) : "default"));
    std::atomic<int> served{0};
    std::atomic<bool> reached{false};
    LibServer server([&](httplib::Server& s) {
      s.Get(R"(/hop/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
        ++served;
        const int left = std::stoi(request.matches[1]);
        if (left == 0) {
          reached = true;
          response.set_content("the document", "text/plain");
        } else {
          response.set_redirect("/hop/" + std::to_string(left - 1));
        }
      });
    });
    HttpReadBounds bounds;
    if (c.maxRedirects) bounds.maxRedirects = *c.maxRedirects;
    const Bytes body = HttpReadDocument(T(server.Url("/hop/" + std::to_string(c.hops))), bounds);
    if (c.arrives) {
      EXPECT_EQ(body.View(), "the document");
      EXPECT_EQ(served, c.hops + 1);
    } else {
      EXPECT_TRUE(IsAbsent(body)) << body.View();
      EXPECT_FALSE(reached);
      EXPECT_EQ(served, std::max(0L, c.maxRedirects.value_or(10)) + 1) << "one request per allowed hop";
    }
  }
}

TEST(HttpReadDocument, UsesOnlyHttpAndHttps) {
  // A name of its own: other test processes share the temporary folder.
  std::string localPath = testing::TempDir() + "varnelo_http_read_XXXXXX";
  const int localFile = mkstemp(localPath.data());
  ASSERT_GE(localFile, 0) << localPath;
  close(localFile);
  std::ofstream(localPath) << "a local file";
  RawServer other({{"220 ready\r\n"}});  // would see a connection if ftp or dict were tried
  const std::string ftpUrl = "ftp://127.0.0.1:" + std::to_string(other.Port()) + "/x";
  const std::string dictUrl = "dict://127.0.0.1:" + std::to_string(other.Port()) + "/d:notice";
  const std::string fileUrl = "file://" + localPath;
  const auto redirectTo = [](const std::string& location) {
    return "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\nContent-Length: 5\r\n\r\nmoved";
  };

  EXPECT_TRUE(IsAbsent(HttpReadDocument(T(fileUrl))));
  EXPECT_TRUE(IsAbsent(HttpReadDocument(T(ftpUrl))));
  for (const std::string& location : {fileUrl, ftpUrl, dictUrl}) {
    SCOPED_TRACE("redirect to " + location);
    RawServer redirecting({{redirectTo(location)}});
    EXPECT_TRUE(IsAbsent(HttpReadDocument(T(redirecting.Url("/")))));
    EXPECT_EQ(redirecting.Requests().size(), 1u);
  }
  EXPECT_EQ(other.Requests().size(), 0u);
  std::remove(localPath.c_str());
}

TEST(HttpReadDocument, ReturnsTheBodyWhateverTheStatus) {
  const struct {
    int status;
    const char* body;
  } cases[] = {{404, "no such page"}, {403, "keep out"}, {500, "the server broke"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    LibServer server([&](httplib::Server& s) {
      s.Get("/page", [&](const httplib::Request&, httplib::Response& response) {
        response.status = c.status;
        response.set_content(c.body, "text/html");
      });
    });
    EXPECT_EQ(HttpReadDocument(T(server.Url("/page"))).View(), c.body);
  }
}

TEST(HttpReadDocument, ReturnsBodyBytesAsSent) {
  const std::string binary = std::string("\0lead\0\0", 7) + Pattern(3000) + std::string(1, '\0');
  const std::string notGzip = "plain text labelled as gzip";
  const struct {
    const char* what;
    std::string reply;
    std::string body;
  } cases[] = {
      {"NULs, with length", Ok(binary), binary},
      {"NULs, ended by close", "HTTP/1.0 200 OK\r\n\r\n" + binary, binary},
      {"not decoded",
       "HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
           std::to_string(notGzip.size()) + "\r\n\r\n" + notGzip,
       notGzip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawServer server({{c.reply}});
    const Bytes body = HttpReadDocument(T(server.Url("/data")));
    EXPECT_EQ(body.Length(), static_cast<std::int32_t>(c.body.size()));
    EXPECT_TRUE(body.View() == c.body);  // no dump of binary bytes on failure
  }
}

TEST(HttpReadDocument, KeepsABodyThatBreaksOff) {
  const std::string part = Pattern(40);
  RawServer server({{"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + part}});
  const Bytes body = HttpReadDocument(T(server.Url("/doc")));
  EXPECT_TRUE(body.View() == part) << "got " << body.Length() << " bytes";
}

TEST(HttpReadDocument, NothingArrivedGivesAbsent) {
  const struct {
    const char* what;
    std::string reply;
  } cases[] = {
      {"empty body with length", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"},
      {"empty body ended by close", "HTTP/1.0 200 OK\r\n\r\n"},
      {"empty 404", "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
      {"closed without a reply", ""},
      {"headers cut off", "HTTP/1.0 200 OK\r\nContent-Len"},
      {"not HTTP", "hello there\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawServer server({{c.reply}});
    const Bytes body = HttpReadDocument(T(server.Url("/doc")));
    EXPECT_TRUE(IsAbsent(body)) << body.View();
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST(HttpReadDocument, UnreachableOrMalformedGivesAbsent) {
  const ClosedPort closed;
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(closed.Port()) + "/doc",
      "",
      "#only-a-fragment",
      "http://",
      "http://[::1",
      "http://127.0.0.1:99999/doc",
      "http://127.0.0.1:not-a-port/doc",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(IsAbsent(HttpReadDocument(T(url))));
  }
}

// Connects sockets until the accept queue of a server that is not accepting is
// full, so that a further connect waits for a place in it. The kernel's count
// says when, not a connect that merely seems slow. Returns whether it got there.
bool FillAcceptQueue(RawServer& server) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(server.Port());
  const auto full = [&server] {
    const RawServer::Queue queue = server.AcceptQueue();
    return queue.waiting > queue.limit;
  };
  for (int i = 0; i < 16 && !full(); ++i) {
    const unsigned before = server.AcceptQueue().waiting;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // A connection to a queue with room enters it at once; the cap only ends
    // a fill that cannot work.
    const auto deadline = Clock::now() + 5s;
    while (server.AcceptQueue().waiting == before && Clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    // A queued connection stays queued after its client closes.
    close(fd);
  }
  return full();
}

TEST(HttpReadDocument, ConnectBound) {
  const std::chrono::milliseconds bounds[] = {500ms, 0ms};  // zero is the shortest, not "unbounded"
  for (const auto connect : bounds) {
    SCOPED_TRACE("connect bound " + std::to_string(connect.count()) + " ms");
    RawServer server({{Ok("late")}}, {.backlog = 0, .holdAccepting = true});
    ASSERT_TRUE(FillAcceptQueue(server));
    HttpReadBounds bounds;
    bounds.connect = connect;
    bounds.whole = kGenerous;
    // The queue opens up well after the bound, and a read without its connect
    // bound gets in on one of the SYNs it sends again. Counted from the read's
    // start, so that a slow fill on a busy machine cannot bring it forward.
    server.AcceptFrom(Clock::now() + 1500ms);
    EXPECT_TRUE(IsAbsent(HttpReadDocument(T(server.Url("/doc")), bounds)));
  }
}

TEST(HttpReadDocument, WholeReadBoundKeepsWhatArrived) {
  const std::string part = Pattern(40);
  const struct {
    std::chrono::milliseconds whole;
    bool partArrives;  // a zero bound may end the read before anything arrives
  } cases[] = {{2000ms, true}, {0ms, false}};  // ample time for the part, even on a busy machine
  for (const auto& c : cases) {
    SCOPED_TRACE("whole bound " + std::to_string(c.whole.count()) + " ms");
    RawServer server({{"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + part, /*stall=*/true}});
    HttpReadBounds bounds;
    bounds.whole = c.whole;
    const Bytes body = HttpReadDocument(T(server.Url("/doc")), bounds);
    if (c.partArrives) {
      EXPECT_TRUE(body.View() == part) << "got " << body.Length() << " bytes";
      EXPECT_TRUE(server.ClientsHungUp()) << "the read waited for the server, not for its bound";
    } else {
      EXPECT_TRUE(IsAbsent(body) || body.View() == part) << "got " << body.Length() << " bytes";
      // It may even end before connecting.
      EXPECT_TRUE(server.Requests().empty() || server.ClientsHungUp())
          << "the read waited for the server, not for its bound";
    }
  }
}

TEST(HttpReadDocument, BodyBoundKeepsExactlyTheFirstBytes) {
  const struct {
    std::size_t maxBody;
    std::size_t sent;
    bool withLength;
  } cases[] = {
      {100, 1000, true}, {100, 100, true},       {100, 99, true},
      {1000, 1 << 20, false},  // cut inside one of curl's receive blocks
      {0, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("bound " + std::to_string(c.maxBody) + ", sent " + std::to_string(c.sent));
    const std::string sent = Pattern(c.sent);
    const std::string head = c.withLength
                                 ? "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(c.sent) + "\r\n\r\n"
                                 : "HTTP/1.0 200 OK\r\n\r\n";
    // The server never closes: the read has to end by itself once the bound is met.
    RawServer server({{head + sent, /*stall=*/true}});
    HttpReadBounds bounds;
    bounds.maxBody = c.maxBody;
    bounds.whole = kGenerous;
    const Bytes body = HttpReadDocument(T(server.Url("/doc")), bounds);
    const std::string expected = sent.substr(0, c.maxBody);
    EXPECT_EQ(body.Length(), static_cast<std::int32_t>(expected.size()));
    EXPECT_TRUE(body.View() == expected);
    if (expected.empty()) {
      EXPECT_TRUE(IsAbsent(body));
    }
    EXPECT_TRUE(server.ClientsHungUp()) << "the read went on past its bound";
  }
}

// A server that fails in the ways networks and servers do. Each read ends by
// itself, well inside a generous multiple of its whole-read bound, with the
// body the read promises: what arrived, cut to the body bound, as it was sent
// (no compression undone), or absent when nothing of a document arrived.
TEST(HttpReadDocument, NetworkFaults) {
  // "the document, compressed by a server nobody asked", as gzip -n makes it.
  const std::string gzip = {
      '\x1f', '\x8b', '\x08', '\x00', '\x00', '\x00', '\x00', '\x00', '\x02', '\x03', '\x2b', '\xc9',
      '\x48', '\x55', '\x48', '\xc9', '\x4f', '\x2e', '\xcd', '\x4d', '\xcd', '\x2b', '\xd1', '\x51',
      '\x48', '\xce', '\xcf', '\x2d', '\x28', '\x4a', '\x2d', '\x2e', '\x4e', '\x4d', '\x51', '\x48',
      '\xaa', '\x54', '\x48', '\x54', '\x28', '\x4e', '\x2d', '\x2a', '\x4b', '\x2d', '\x52', '\xc8',
      '\xcb', '\x4f', '\xca', '\x4f', '\x01', '\xf2', '\x8b', '\xb3', '\x53', '\x53', '\x00', '\xdf',
      '\x06', '\x9b', '\xdb', '\x31', '\x00', '\x00', '\x00'};
  const auto hex = [](std::size_t n) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%zx", n);
    return std::string(digits);
  };
  const std::string head100 = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n";
  const std::string headUnsized = "HTTP/1.0 200 OK\r\n\r\n";
  const std::string chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  constexpr auto kCut = 1500ms;     // a bound the case relies on to end the read
  constexpr auto kAmple = 10s;      // a bound the case must not need
  constexpr int kBoundSlack = 4;    // the read ends within this many times its bound

  enum class Body { kExactly, kAbsent, kSomePrefix };  // kSomePrefix: of Pattern(), not empty
  const struct {
    const char* what;
    Reply reply;
    Body outcome;
    std::string body;
    std::chrono::milliseconds whole = kAmple;
    std::size_t requests = 1;
  } cases[] = {
      {"reset after the head", {.bytes = head100, .reset = true}, Body::kAbsent},
      {"reset in the body", {.bytes = head100 + Pattern(40), .reset = true}, Body::kExactly, Pattern(40)},
      {"stall after the head", {.bytes = head100, .stall = true}, Body::kAbsent, "", kCut},
      {"HTTP/1.0 body ended by close, trickled a byte at a time",
       {.bytes = headUnsized, .streamed = 300, .pace = 2ms}, Body::kExactly, Pattern(300)},
      {"endless trickle", {.bytes = headUnsized, .streamed = kEndless, .pace = 5ms}, Body::kSomePrefix, "",
       kCut},
      // With no length to reach and a server that never closes, only the body
      // bound can end this read early.
      {"50 MiB body", {.bytes = headUnsized, .stall = true, .streamed = 50u << 20}, Body::kExactly,
       Pattern(HttpReadBounds{}.maxBody)},
      {"redirect loop",
       {.bytes = "HTTP/1.0 302 Found\r\nLocation: /doc\r\nContent-Length: 5\r\n\r\nmoved"},
       Body::kAbsent, "", kAmple, static_cast<std::size_t>(HttpReadBounds{}.maxRedirects) + 1},
      {"chunked, with an extension and a trailer",
       {.bytes = chunkedHead + "5;name=value\r\nhello\r\n7\r\n, world\r\n0\r\nTrailer: x\r\n\r\n"},
       Body::kExactly, "hello, world"},
      {"chunked, broken off inside a chunk", {.bytes = chunkedHead + "5\r\nhello\r\na\r\nwor"},
       Body::kExactly, "hellowor"},
      {"chunked, with a size past any integer",
       {.bytes = chunkedHead + "5\r\nhello\r\nfffffffffffffffffffff\r\nxyz\r\n0\r\n\r\n"}, Body::kExactly,
       "hello"},
      {"gzip body sent unasked",
       {.bytes = "HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                 std::to_string(gzip.size()) + "\r\n\r\n" + gzip},
       Body::kExactly, gzip},
      {"gzip as a transfer coding, chunked",
       {.bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + hex(gzip.size()) + "\r\n" +
                 gzip + "\r\n0\r\n\r\n"},
       Body::kExactly, gzip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawServer server({c.reply});
    HttpReadBounds bounds;
    bounds.whole = c.whole;
    const auto started = Clock::now();
    const Bytes body = HttpReadDocument(T(server.Url("/doc")), bounds);
    const auto took = Clock::now() - started;
    EXPECT_LT(took, kBoundSlack * c.whole);
    switch (c.outcome) {
      case Body::kExactly:
        EXPECT_EQ(body.Length(), static_cast<std::int32_t>(c.body.size()));
        EXPECT_TRUE(body.View() == c.body);  // no dump of binary bytes on failure
        break;
      case Body::kAbsent:
        EXPECT_TRUE(IsAbsent(body)) << "got " << body.Length() << " bytes";
        break;
      case Body::kSomePrefix:
        EXPECT_GT(body.Length(), 0);
        EXPECT_TRUE(body.View() == Pattern(static_cast<std::size_t>(body.Length())));
        break;
    }
    EXPECT_EQ(server.Requests().size(), c.requests);
    if (HoldsOpen(c.reply)) {
      EXPECT_TRUE(server.ClientsHungUp()) << "the read waited for the server, not for its bound";
    }
  }
}

}  // namespace
