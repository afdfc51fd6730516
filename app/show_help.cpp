#include "app/main_window.h"
#include "core/host.h"
#include "help/help_window.h"

// Modal and with no owner: MainWindow takes no input until HelpWindow closes.
void HelpClicked() { TheHost().LoadWindow(HelpWindow, true); }
