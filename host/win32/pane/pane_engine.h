// What a browser pane's page runs on, behind one face: the system's
// WebBrowser control today; the pane control (pane_control.h) chooses the
// engine once, as the pane is made, and is all the host sees.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// What an engine tells its pane. Called from the engine's own callbacks:
// the pane posts whatever must run to the message loop and returns at once.
struct PaneEngineEvents {
  // A page asked for a window, which the engine has refused. The address,
  // where the engine names one (an older WebBrowser control does not).
  std::function<void(std::optional<std::wstring> address)> windowAsked;
};

class PaneEngine {
 public:
  virtual ~PaneEngine() = default;
  // Starts loading `address` and returns at once.
  virtual void Navigate(const std::wstring& address) = 0;
  // The pane's window has a client area of this size.
  virtual void Resize(int width, int height) = 0;
  // Ends the engine, while the pane's window still stands; nothing it
  // does reaches the pane afterwards.
  virtual void Close() = 0;
};
