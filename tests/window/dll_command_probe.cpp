// A desktop-host process that calls one declared DLL command and ends, for
// the tests of what cannot be seen from inside a test process: the fatal
// error, which ends the process, and the libraries unloaded at its end.
//
//   varnelo_dll_command_probe MARKERS CASE [SCREENSHOT]
//
// CASE: "ends" calls a command that is there and ends the process with 0;
// "missing-library" and "missing-function" call one that is not. The exit
// routine, the error box (as a user reads it before pressing OK) and the
// test library's unloading each add a line to the file MARKERS.
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/dll_command.h"
#include "host/desktop/desktop_host.h"

namespace {

std::string markers;
std::string screenshot;

void Mark(const std::string& line) {
  if (std::FILE* file = std::fopen(markers.c_str(), "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

void ExitRoutine() { Mark("exit routine"); }

const DllCommand<std::int32_t()> kAnswer{"VarneloCommands.dll", "VarneloAnswer"};
const DllCommand<std::int32_t()> kMissingLibrary{"VarneloAbsent.dll", "VarneloAnswer"};
const DllCommand<std::int32_t()> kMissingFunction{"VarneloCommands.dll", "VarneloQuestion"};

GtkMessageDialog* ShownErrorBox() {
  GtkMessageDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* entry = windows; entry != nullptr; entry = entry->next) {
    if (GTK_IS_MESSAGE_DIALOG(entry->data) && gtk_widget_get_mapped(GTK_WIDGET(entry->data))) {
      found = GTK_MESSAGE_DIALOG(entry->data);
    }
  }
  g_list_free(windows);
  return found;
}

// Plays the user: once the error box shows, notes what it says and presses OK.
void AnswerTheErrorBox() {
  static wxTimer timer;
  static wxStopWatch clock;
  timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    GtkMessageDialog* box = ShownErrorBox();
    if (box == nullptr) {
      if (clock.Time() > 20000) {
        Mark("no error box");
        _exit(3);
      }
      return;
    }
    timer.Stop();
    gchar* text = nullptr;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(box, "text", &text, "message-type", &type, nullptr);
    Mark(std::string("error box") + (type == GTK_MESSAGE_ERROR ? " with error icon" : "") + ": " +
         (text ? text : ""));
    g_free(text);
    if (!screenshot.empty()) {
      [[maybe_unused]] const int shot =
          std::system(("import -window root '" + screenshot + "'").c_str());
    }
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  });
  timer.Start(50);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  markers = argv[1];
  const std::string which = argv[2];
  if (argc > 3) screenshot = argv[3];
  setenv("VARNELO_UNLOAD_MARKERS", markers.c_str(), 1);
  int toolkitArgc = 1;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(toolkitArgc, argv)) return 2;
  wxTheApp->CallOnInit();
  DesktopHost host;
  host.Initialise();
  host.RegisterExitRoutine(ExitRoutine);
  if (which == "ends") {
    Mark("answer " + std::to_string(kAnswer()));
    host.RunMessageLoop();  // no window: returns at once, as after the last one closed
    host.EndProcess(0);
  }
  AnswerTheErrorBox();
  if (which == "missing-library") kMissingLibrary();
  if (which == "missing-function") kMissingFunction();
  Mark("returned");  // a fatal error never comes back here
  return 4;
}
