#include "app/channel_prefixes.h"
#include "app/entry.h"
#include "app/main_window.h"
#include "core/host.h"
#include "notice/check_notice.h"
#include "skin/apply_skin.h"

int ApplicationEntry(Host& host) {
  host.Initialise();
  host.RegisterExitRoutine(ReleaseChannelPrefixes);
  // Nothing else needs initialising: the prefixes start empty.
  host.LoadStartupWindow(MainWindow);
  host.RunMessageLoop();
  return 0;
}

// The skin first, so that the update window and message boxes are drawn in
// it too. On any other version than this build's, CheckNotice ends the
// program: the prefixes are never assigned and MainWindow never shows.
void MainWindowCreated() {
  ApplySkin(88);
  CheckNotice();
  AssignChannelPrefixes();
}
