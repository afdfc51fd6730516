// The Windows program: builds the Win32 host and runs the application.
#include <windows.h>

#include "app/entry.h"
#include "host/win32/win32_host.h"

// The program reads no command line.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Win32Host host;
  host.EndProcess(ApplicationEntry(host));
}
