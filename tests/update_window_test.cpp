// UpdateWindow's handlers: the address shown from one read of the notice,
// the address opened from another, the ways the window closes, and which
// addresses reach the shell at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "notice/notice.h"
#include "notice/update_window.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

const ControlName kAddressBox = UpdateWindowControls::AddressBox;
const ControlName kDownload = UpdateWindowControls::DownloadButton;

using Strings = std::vector<std::string>;
using Notice = std::optional<std::string>;  // nullopt: the read fails

std::string Published(const std::string& address) {
  return "公告【dez开始】3.0【dez结束】" + address + "【dez地址】欢迎使用";
}

// CheckNotice's course without the version check: the window modally; when
// the load returns, CheckNotice would end the program with 0.
bool loadReturned = false;
int ShowUpdateWindow(Host& host) {
  loadReturned = false;
  host.Initialise();
  host.LoadWindow(UpdateWindow, true);
  loadReturned = true;
  return 0;
}

// Serves the notices in turn, one for each read; reads past the list fail.
void ServeInTurn(ScriptedHost& host, std::vector<Notice> notices) {
  host.Serve([notices = std::move(notices), next = std::size_t{0}](const std::string&) mutable {
    return next < notices.size() ? notices[next++] : std::nullopt;
  });
}

struct Outcome {
  int exitCode = -1;
  std::string shown;  // 编辑框1 once the window showed
  Strings opened;
  Strings reads;
};

// Shows the window over `notices`, then presses 按钮1.
Outcome Download(std::vector<Notice> notices) {
  ScriptedHost host;
  ServeInTurn(host, std::move(notices));
  Outcome outcome;
  host.Then([&] {
    outcome.shown = host.Control(kAddressBox).text;
    host.Click(kDownload);
  });
  outcome.exitCode = host.Run(ShowUpdateWindow);
  EXPECT_FALSE(loadReturned) << "the program went on past the download button";
  outcome.opened = host.OpenedInBrowser();
  outcome.reads = host.HttpRequests();
  return outcome;
}

TEST(UpdateWindow, ShowsThePublishedAddressAsItStandsFromOneRead) {
  const std::string utf8Notice(reinterpret_cast<const char*>(u8"【dez结束】http://x/【dez地址】"));
  const struct {
    const char* what;
    Notice notice;
    std::string shown;
  } cases[] = {
      {"an address", Published("http://www.example.com/v2.6.exe"),
       "http://www.example.com/v2.6.exe"},
      {"blanks and line ends kept", Published(" http://x/a b\r\n"), " http://x/a b\r\n"},
      {"GBK bytes kept", Published("http://x/下载/新版.exe"), "http://x/下载/新版.exe"},
      {"from the first 【dez结束】, even before 【dez开始】",
       "【dez结束】http://a/【dez地址】【dez开始】3.0【dez结束】http://b/【dez地址】", "http://a/"},
      {"empty field", Published(""), ""},
      {"no 【dez地址】 after it", "【dez地址】【dez开始】3.0【dez结束】http://x/", ""},
      {"a NUL before the markers", std::string("a\0", 2) + Published("http://x/"), ""},
      {"markers in UTF-8", utf8Notice, ""},
      {"no notice", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    ServeInTurn(host, {c.notice});
    host.Then([&] {
      const ScriptedHost::WindowState* window = host.Window(UpdateWindow);
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(window->visible && window->modal);
      EXPECT_EQ(window->left, (ScriptedHost::kScreenWidth - 380) / 2);
      EXPECT_EQ(window->top, (ScriptedHost::kScreenHeight - 172) / 2);
      EXPECT_EQ(host.Control(kAddressBox).text, c.shown) << c.what;
      EXPECT_EQ(host.HttpRequests(), Strings{std::string(NoticeUrl.View())}) << c.what;
      host.Type(kAddressBox, "typed");  // read-only: the user cannot change it
      EXPECT_EQ(host.IgnoredInputs(), 1);
      EXPECT_EQ(host.Control(kAddressBox).text, c.shown);
      host.Escape(UpdateWindow);
    });
    EXPECT_EQ(host.Run(ShowUpdateWindow), 0);
    EXPECT_TRUE(loadReturned);
  }
}

TEST(UpdateWindow, DownloadOpensTheAddressOfANewReadAndEndsWithZero) {
  const Outcome changed = Download({Published("http://old/"), Published("http://new/")});
  EXPECT_EQ(changed.exitCode, 0);
  EXPECT_EQ(changed.shown, "http://old/");
  EXPECT_EQ(changed.opened, Strings{"http://new/"});
  const std::string url(NoticeUrl.View());
  EXPECT_EQ(changed.reads, (Strings{url, url}));  // one at creation, one on the click

  // The second read fails: nothing to open, the program ends all the same.
  const Outcome gone = Download({Published("http://old/"), std::nullopt});
  EXPECT_EQ(gone.exitCode, 0);
  EXPECT_TRUE(gone.opened.empty());
  EXPECT_EQ(gone.reads.size(), 2u);
}

TEST(UpdateWindow, ClosingOpensNothingAndTheLoadReturns) {
  using CloseWay = void (ScriptedHost::*)(const WindowDefinition&);
  for (const CloseWay close : {&ScriptedHost::CloseBox, &ScriptedHost::AltF4,
                               &ScriptedHost::Escape}) {
    ScriptedHost host;
    ServeInTurn(host, {Published("http://x/"), Published("http://x/")});
    host.Then([&] { (host.*close)(UpdateWindow); });
    EXPECT_EQ(host.Run(ShowUpdateWindow), 0);
    EXPECT_TRUE(loadReturned);
    EXPECT_TRUE(host.OpenedInBrowser().empty());
    EXPECT_EQ(host.HttpRequests().size(), 1u);
    EXPECT_EQ(host.IgnoredInputs(), 0);
  }
}

TEST(UpdateWindow, OnlyAWebAddressReachesTheShell) {
  const struct {
    std::string address;
    bool opened;
  } cases[] = {
      {"http://www.example.com/v2.6.exe", true},
      {"HTTP://Example.com/x", true},
      {"hTtPs://x/y", true},
      {"https://x/y?z=1&w", true},
      {"http://x/下载/新版.exe", true},  // GBK bytes are not control characters
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"xterm", false},
      {"ftp://x", false},
      {"http:/x", false},
      {"httpx://x", false},
      {" http://x", false},
      {"http://a b", false},
      {"http://a\tb", false},
      {"http://a\r\n", false},
      {"http://a\nb", false},
      {"http://a\x01", false},
      {"http://a\x7f", false},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Download({Published(c.address), Published(c.address)});
    EXPECT_EQ(outcome.exitCode, 0) << "'" << c.address << "'";
    EXPECT_EQ(outcome.shown, c.address);  // shown as read, whatever it is
    EXPECT_EQ(outcome.opened, c.opened ? Strings{c.address} : Strings{}) << "'" << c.address << "'";
  }
}

}  // namespace
