// The browser pane as the host sees it: the pane's window, the engine its
// page runs on (chosen once, as the pane is made), the address written
// before the engine could take it, and the window a page last asked for.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/win32/pane/pane_engine.h"

class PaneControl {
 public:
  // Runs from the message loop when a page has asked for a window on the
  // user's click; RequestedWindow() then gives its address.
  using WindowRequested = std::function<void()>;

  // Takes on the pane's `window` (of the pane's class, see HandleMessage)
  // and starts its engine; a pane with no engine shows an empty window.
  PaneControl(HWND window, WindowRequested windowRequested);
  ~PaneControl();
  PaneControl(const PaneControl&) = delete;
  PaneControl& operator=(const PaneControl&) = delete;

  // Starts loading and returns at once.
  void Navigate(const std::wstring& address);
  // The address of the window a page last asked for; empty when it named none.
  const std::wstring& RequestedWindow() const { return requestedWindow_; }

  // For the pane's window procedure, first: the messages the pane needs
  // (its size, its end, a page's window). True when handled, with `result`
  // to return; otherwise the procedure goes on as usual.
  static bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  void Asked(std::optional<std::wstring> address);
  void RunAsked();
  void Close();

  HWND window_;
  WindowRequested windowRequested_;
  std::unique_ptr<PaneEngine> engine_;
  std::wstring requestedWindow_;
  // A window a page asked for, waiting for the message loop.
  std::wstring asked_;
  bool askedPosted_ = false;
};
