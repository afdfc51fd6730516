// The program's start with any bytes as the notice: the skin, the version
// check, the address UpdateWindow shows, and what its button hands to the
// browser. The scripted host serves the bytes as the notice; the user presses
// the button when UpdateWindow shows, and Esc when the main window does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "core/text_routines.h"
#include "fuzz/require.h"
#include "notice/notice.h"
#include "notice/update_window.h"
#include "tests/scripted_host/scripted_host.h"

namespace {

bool Holds(const Text& document, const Text& start, const Text& field, const Text& end) {
  // The markers' letters match in any case, as the program reads them.
  return SearchText(document, JoinTexts(start, field, end), std::nullopt, true) != -1;
}

// What may reach the browser, said afresh: a web address and nothing that a
// shell or a browser could read as a second word or a control.
bool IsWebAddress(std::string_view address) {
  std::string scheme(address.substr(0, 8));
  std::ranges::transform(scheme, scheme.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  const bool web = scheme.starts_with("http://") || scheme.starts_with("https://");
  return web && std::ranges::none_of(address, [](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return byte <= 0x20 || byte == 0x7F;
         });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The seeds are GBK documents: a build whose markers are other bytes would
  // fuzz a program that is not the one shipped.
  Require(VersionStartMarker.View() ==
              "\xA1\xBE"
              "dez"
              "\xBF\xAA\xCA\xBC"
              "\xA1\xBF",
          "the markers are GBK bytes");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string served(reinterpret_cast<const char*>(data), size);
  const Text document(served);  // what the program reads: up to the first NUL

  ScriptedHost host;
  host.Serve([&served](const std::string& url) -> std::optional<std::string> {
    if (url != NoticeUrl.View()) return std::nullopt;
    return served;
  });
  bool mainShown = false, updateShown = false;
  std::string addressShown;
  host.Then([&] {
    const ScriptedHost::WindowState* update = host.Window(UpdateWindow);
    const ScriptedHost::WindowState* main = host.Window(MainWindow);
    if (update != nullptr && update->visible) {
      updateShown = true;
      addressShown = host.Control(UpdateWindowControls::AddressBox).text;
      host.Click(UpdateWindowControls::DownloadButton);
    } else if (main != nullptr && main->visible) {
      mainShown = true;
      host.Escape(MainWindow);
    }
  });
  const int exitCode = host.Run();

  Require(exitCode == 0, "every course ends with exit code 0");
  Require(mainShown != updateShown, "the main window or UpdateWindow shows, one of them only");
  const std::vector<std::string>& browser = host.OpenedInBrowser();
  const std::vector<std::string> shell = host.OpenedWithShell();
  if (mainShown) {
    Require(browser.empty() && shell.empty(), "the current version opens nothing");
    Require(Holds(document, VersionStartMarker, CurrentVersion, VersionEndMarker),
            "the program goes on only when the notice publishes its version");
    return 0;
  }
  Require(std::ranges::all_of(
              shell, [](const std::string& file) { return file == FallbackPageUrl.View(); }),
          "the shell opens the fallback site and nothing else");
  const Text address(addressShown);
  if (!address.IsEmpty()) {
    Require(Holds(document, VersionEndMarker, address, AddressEndMarker),
            "the address shown stands between its markers in the notice");
    Require(SearchText(address, AddressEndMarker, std::nullopt, true) == -1,
            "the address ends at the first end marker");
  }
  Require(browser.size() <= 1, "the button opens one address at most");
  Require(browser.empty() != IsWebAddress(addressShown),
          "the button opens the address shown when it is a web address, and nothing else");
  if (!browser.empty())
    Require(browser.front() == addressShown, "the browser gets the address shown");
  return 0;
}
