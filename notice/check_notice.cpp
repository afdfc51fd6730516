#include "notice/check_notice.h"

#include "core/host.h"
#include "core/text_routines.h"
#include "notice/notice.h"
#include "notice/open_with_shell.h"
#include "notice/update_window.h"

namespace {

Text ReadPublishedVersion() { return ReadNoticeField(VersionStartMarker, VersionEndMarker); }

}  // namespace

void CheckNotice() {
  Text version = ReadPublishedVersion();
  if (CompareTexts(version, ""_t) == 0) version = ReadPublishedVersion();  // once, at once
  // Through the declared ShellExecuteA command (the download button uses the
  // host's own "open": see UpdateWindow).
  if (CompareTexts(version, ""_t) == 0) OpenWithShell(FallbackPageUrl);
  if (CompareTexts(version, CurrentVersion) == 0) return;
  TheHost().LoadWindow(UpdateWindow, true);
  TheHost().EndProcess(0);
}
