/*
 * Implements the screen-test helpers: one saves a screenshot of the root window through the
 * external import command, and one starts wxWidgets with only the program name as its argument.
 */
#include "tests/window/screen_test.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>

void KeepScreenshot(const std::string& folder, const std::string& name) {
  if (folder.empty()) return;
  std::filesystem::create_directories(folder);
  const std::string command = "import -window root '" + folder + "/" + name + ".png'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

bool StartToolkit(char** argv) {
  // With a count of 1, only argv[0] reaches the toolkit, so test-framework flags are never read as
  // toolkit options.
  int toolkitArgc = 1;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(toolkitArgc, argv)) return false;
  wxTheApp->CallOnInit();
  wxTheApp->SetExitOnFrameDelete(false);
  return true;
}
