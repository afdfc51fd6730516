#include "app/main_window.h"
#include "core/host.h"
#include "notice/download_address.h"

// Parsing pages open advertising windows on every click. The pane keeps to
// its one page: a window the user asked for by a click opens in the default
// browser, as a new window of the original platform's browser control did,
// and only an http or https address goes to the shell, by the rule that
// guards the download button.
void WindowRequested() {
  const Text address =
      TheHost().ReadText({MainWindow, "超文本浏览框1"}, TextProperty::RequestedWindow);
  if (IsSafeDownloadAddress(address)) TheHost().OpenInBrowser(address);
}
