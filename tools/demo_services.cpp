// Demo services: loopback stand-ins for the outside video-parsing services of
// play channels 2 to 5, on the hosts the program was configured with. Each
// answers its channel's path with a page naming the channel and the video
// address it was asked for, holding a player on the project's test stream
// (demo-media/ beside this program): channel 2 as one MP4 file, channels 3 to
// 5 through Media Source Extensions. Logs every request line, and every
// report the page sends about its player with the monotonic clock's
// milliseconds when it came (clock_ms=), to standard output.
// A video address whose path ends in /players/NAME.html is answered instead
// with the player page NAME (players/pages/NAME.html beside this program), a
// page built on a common JavaScript player, as a parsing service answers with
// the page of its own player; such a page's files, and the players
// themselves, are served under /players/, the stream under /media/, and the
// playback benchmark's streams (bench-media/ beside this program, made only
// by ./bench) under /bench-media/.
// Channel 1 is https and is left unserved. Also serves the notice document
// (demo-notice/rodizareda1.txt beside this program, or the file named by the
// one optional argument; a 404 while there is none), the fallback site and,
// on a free port it names, a stand-in video site.
// Stops on SIGINT or SIGTERM.
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/build_settings.h"
#include "notice/notice_settings.h"
#include "tools/demo_channel_page.h"
#include "tools/demo_video_page.h"

namespace {

struct Channel {
  int number;
  const char* host;  // host[:port] as configured
  const char* path;
  DemoPlayer player;
};

const Channel kChannels[] = {
    {2, VARNELO_CHANNEL2_HOST, "/index.php", DemoPlayer::File},
    {3, VARNELO_CHANNEL3_HOST, "/video.php", DemoPlayer::MediaSource},
    {4, VARNELO_CHANNEL4_HOST, "/video.php", DemoPlayer::MediaSource},
    {5, VARNELO_CHANNEL5_HOST, "/Common/", DemoPlayer::MediaSource},
};

std::mutex logLock;

void Log(const std::string& line) {
  std::lock_guard<std::mutex> hold(logLock);
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

// Only a loopback host with an explicit port can be served here.
std::optional<int> LoopbackPort(const std::string& host) {
  const auto colon = host.rfind(':');
  if (colon == std::string::npos || host.compare(0, colon, "127.0.0.1") != 0) return std::nullopt;
  return std::stoi(host.substr(colon + 1));
}

// The video address is everything after the channel's "?url=": it may hold
// '?' and '&' of its own, so it is cut out of the raw target, not parsed.
std::optional<std::string> VideoAddress(const std::string& target, const std::string& path) {
  const std::string prefix = path + "?url=";
  if (target.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return httplib::detail::decode_url(target.substr(prefix.size()), false);
}

// NAME when the video address's path ends in /players/NAME.html, NAME of
// lower-case letters, digits and '-' only (no way out of the pages' folder).
std::optional<std::string> PlayerPageName(const std::string& video) {
  const std::string path = video.substr(0, video.find_first_of("?#"));
  const std::string folder = "/players/";
  const std::string suffix = ".html";
  const auto start = path.rfind(folder);
  if (start == std::string::npos || path.size() <= start + folder.size() + suffix.size() ||
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const std::string name = path.substr(start + folder.size(),
                                       path.size() - suffix.size() - start - folder.size());
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return std::nullopt;
  }
  return name;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : program.parent_path();
}

// The page's report, as "key=value" pairs in the order it sent them.
std::string ReportLine(const std::string& target) {
  const auto query = target.find('?');
  if (query == std::string::npos) return "";
  std::string line;
  std::string_view rest(target);
  rest.remove_prefix(query + 1);
  while (!rest.empty()) {
    const auto end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    if (!line.empty()) line += ' ';
    line += httplib::detail::decode_url(std::string(pair), true);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return line;
}

std::unique_ptr<httplib::Server> NewServer() {
  auto server = std::make_unique<httplib::Server>();
  // Without the library's SO_REUSEPORT: a second instance must find the
  // port taken rather than share it and answer half the requests.
  server->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  return server;
}

// The channels' pages and the test stream they play.
std::unique_ptr<httplib::Server> ChannelServer(const Channel& channel,
                                               const std::filesystem::path& media,
                                               const std::filesystem::path& players) {
  auto server = NewServer();
  const int number = channel.number;
  const std::string path = channel.path;
  const DemoPlayer player = channel.player;
  server->set_file_extension_and_mimetype_mapping("m3u8", "application/vnd.apple.mpegurl");
  server->set_file_extension_and_mimetype_mapping("m4s", "video/iso.segment");
  server->set_file_extension_and_mimetype_mapping("ts", "video/mp2t");
  server->set_file_extension_and_mimetype_mapping("flv", "video/x-flv");
  server->set_mount_point("/media", media.string());
  server->set_mount_point("/players", players.string());
  // Absent unless ./bench has made it: then the mount fails and nothing is served there.
  server->set_mount_point("/bench-media", (media.parent_path() / "bench-media").string());
  // Which files a player fetched, and how often, tells how it went about it.
  server->set_file_request_handler(
      [number](const httplib::Request& request, const httplib::Response& response) {
        Log("channel " + std::to_string(number) + " file " + request.target + " " +
            std::to_string(response.status) +
            (request.has_header("Range") ? " " + request.get_header_value("Range") : ""));
      });
  server->Get("/report", [number](const httplib::Request& request, httplib::Response& response) {
    // The clock is the one the benchmarks read (CLOCK_MONOTONIC), so a
    // report can be set against a click made by another process.
    const auto now = std::chrono::duration<double, std::milli>(
        std::chrono::steady_clock::now().time_since_epoch());
    char clock[32];
    std::snprintf(clock, sizeof clock, " clock_ms=%.3f", now.count());
    Log("channel " + std::to_string(number) + " report " + ReportLine(request.target) + clock);
    response.status = 204;
  });
  auto answer = [number, path, player, players](const httplib::Request& request,
                                                httplib::Response& response) {
    Log("channel " + std::to_string(number) + " GET " + request.target);
    const std::optional<std::string> video = VideoAddress(request.target, path);
    if (!video) {
      response.status = 404;
      response.set_content("not a path of this channel", "text/plain");
      return;
    }
    if (const std::optional<std::string> name = PlayerPageName(*video)) {
      const std::optional<std::string> page = ReadFile(players / "pages" / (*name + ".html"));
      if (!page) {
        Log("channel " + std::to_string(number) + " has no player page " + *name);
        response.status = 404;
        response.set_content("no player page " + *name, "text/plain; charset=utf-8");
        return;
      }
      Log("channel " + std::to_string(number) + " answers with player page " + *name);
      response.set_content(*page, "text/html; charset=utf-8");
      return;
    }
    response.status = 200;
    response.set_content(DemoChannelPage(number, player, request.target, *video),
                         "text/html; charset=utf-8");
  };
  server->Get(".*", answer);
  // The library refuses a target with a second '?' (400) before routing,
  // yet video addresses often carry one; such requests arrive here.
  server->set_error_handler([answer](const httplib::Request& request, httplib::Response& response) {
    if (response.status == 400 && request.method == "GET") answer(request, response);
  });
  return server;
}

// The notice document, read afresh for every request: publishing another
// one with varnelo-notice takes effect at the program's next start.
std::unique_ptr<httplib::Server> NoticeServer(const std::filesystem::path& notice) {
  auto server = NewServer();
  server->Get("/rodizareda1.txt", [notice](const httplib::Request& request, httplib::Response& response) {
    // The request as it came, for tests of its form: its line, then each
    // header (by name; the library's own notes on the connection left out).
    Log("notice GET " + request.target + " " + request.version);
    for (const auto& [name, value] : request.headers) {
      if (!name.starts_with("REMOTE_") && !name.starts_with("LOCAL_")) Log("notice header " + name + ": " + value);
    }
    const std::optional<std::string> text = ReadFile(notice);
    if (!text) {
      response.status = 404;
      return;
    }
    response.set_content(*text, "text/plain");
  });
  return server;
}

std::unique_ptr<httplib::Server> FallbackSite() {
  auto server = NewServer();
  server->Get(".*", [](const httplib::Request& request, httplib::Response& response) {
    Log("fallback site GET " + request.target);
    response.set_content(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Varnelo</title></head>"
        "<body><h1>Varnelo</h1><p>演示用的官方网站：这里发布新版本。</p></body></html>",
        "text/html; charset=utf-8");
  });
  return server;
}

// The video site whose addresses the help window's first step copies: every
// /b/SERIES/EPISODE.html is a video page.
std::unique_ptr<httplib::Server> VideoSite() {
  auto server = NewServer();
  server->Get(R"(/b/(\d+)/(\d+)\.html)", [](const httplib::Request& request,
                                             httplib::Response& response) {
    Log("video site GET " + request.target);
    response.set_content(DemoVideoPage(request.matches[1], request.matches[2]),
                         "text/html; charset=utf-8");
  });
  return server;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path here = ProgramDirectory();
  // Tests publish notices of their own: an optional argument names the file.
  const std::filesystem::path notice =
      argc > 1 ? std::filesystem::path(argv[1]) : here / "demo-notice" / "rodizareda1.txt";
  const std::filesystem::path media = here / "demo-media";
  const std::filesystem::path players = here / "players";  // the varnelo-player-pages target's
  if (!std::filesystem::exists(media / "demo.mp4") || !std::filesystem::exists(media / "hls")) {
    Log("no test stream in " + media.string() + "; build the varnelo-demo-media target");
    return 1;
  }

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // the server threads inherit the mask

  std::vector<std::unique_ptr<httplib::Server>> servers;
  std::vector<std::thread> threads;
  // false when the port is taken: a second instance must not half-serve.
  auto start = [&](const std::string& name, const std::string& host, const std::string& path,
                   std::unique_ptr<httplib::Server> server) {
    const std::optional<int> port = LoopbackPort(host);
    if (!port) {
      Log(name + ": " + host + " is not a loopback host with a port; not served");
      return true;
    }
    if (!server->bind_to_port("127.0.0.1", *port)) {
      Log(name + ": port " + std::to_string(*port) + " is taken");
      return false;
    }
    Log(name + " serving http://" + host + path);
    threads.emplace_back([raw = server.get()] { raw->listen_after_bind(); });
    servers.push_back(std::move(server));
    return true;
  };
  bool started = true;
  for (const Channel& channel : kChannels) {
    started = started && start("channel " + std::to_string(channel.number), channel.host,
                               channel.path, ChannelServer(channel, media, players));
  }
  started = started &&
            start("notice", VARNELO_NOTICE_HOST, "/rodizareda1.txt",
                  NoticeServer(notice)) &&
            start("fallback site", VARNELO_FALLBACK_HOST, "/", FallbackSite());
  // Nothing of the program's reaches it: any free port does.
  if (started) {
    auto site = VideoSite();
    const int port = site->bind_to_any_port("127.0.0.1");
    started = port > 0;
    if (started) {
      Log("video site serving http://127.0.0.1:" + std::to_string(port) + "/b/");
      threads.emplace_back([raw = site.get()] { raw->listen_after_bind(); });
      servers.push_back(std::move(site));
    }
  }
  if (started) {
    Log("ready");
    int received = 0;
    sigwait(&stopSignals, &received);
  }
  for (auto& server : servers) server->stop();
  for (auto& thread : threads) thread.join();
  return started ? 0 : 1;
}
