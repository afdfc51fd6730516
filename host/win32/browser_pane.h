// The browser pane's page: the system's WebBrowser control (IWebBrowser2)
// in place in the pane's child window, held by a small OLE container of our
// own. Behind this one class, so that another engine (WebView2) could take
// its place without the rest of the host knowing.
//
// Nothing is written to the registry: without a FEATURE_BROWSER_EMULATION
// entry for the program, Windows runs the control in IE 7 document mode
// (pages without a DOCTYPE in quirks mode), whatever Internet Explorer the
// machine has.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class BrowserPane {
 public:
  // Gets the address of a window a page asked for (empty when the control
  // gave none), from the message loop once the control's event is over: the
  // page's window is already refused.
  using WindowAsked = std::function<void(const std::wstring& address)>;

  // The control in place over the whole client area of `host`; null when
  // the system has no WebBrowser control or it would not start. Needs OLE
  // initialised on this thread (OleInitialize).
  static std::unique_ptr<BrowserPane> Create(HWND host, WindowAsked windowAsked);
  ~BrowserPane();
  BrowserPane(const BrowserPane&) = delete;
  BrowserPane& operator=(const BrowserPane&) = delete;

  // Starts loading and returns at once.
  void Navigate(const std::wstring& address);
  // The host window's client area has changed size.
  void Resize(int width, int height);
  // For the host window's procedure, first: the messages the control needs
  // (the window's size and its end, a page's window). True when handled,
  // with `result` to return; otherwise the procedure goes on as usual.
  static bool HandleMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  class Site;  // the container's side of the conversation with the control

 private:
  BrowserPane() = default;
  Site* site_ = nullptr;  // one reference of ours
};
