#include "host/win32/pane/pane_control.h"

#include <utility>

#include "host/win32/pane/web_browser_engine.h"

namespace {

// Posted to the pane's window when a page has asked for a window.
constexpr UINT kWindowAskedMessage = WM_APP + 1;
// The pane's window names its control by this property while it lives.
constexpr const wchar_t* kControlProperty = L"VarneloPaneControl";

}  // namespace

PaneControl::PaneControl(HWND window, WindowRequested windowRequested)
    : window_(window), windowRequested_(std::move(windowRequested)) {
  if (!SetPropW(window_, kControlProperty, this)) return;
  engine_ = StartWebBrowserEngine(
      window_, {.windowAsked = [this](std::optional<std::wstring> address) { Asked(std::move(address)); }});
}

PaneControl::~PaneControl() { Close(); }

void PaneControl::Close() {
  if (window_ != nullptr) RemovePropW(window_, kControlProperty);
  window_ = nullptr;
  windowRequested_ = nullptr;
  if (engine_ != nullptr) engine_->Close();
  engine_.reset();
}

void PaneControl::Navigate(const std::wstring& address) {
  if (engine_ != nullptr) engine_->Navigate(address);
}

void PaneControl::Asked(std::optional<std::wstring> address) {
  // An engine may tell one window twice within one message (the WebBrowser
  // control's NewWindow2 and NewWindow3): answered once, after it, with the
  // address one of them named.
  if (!askedPosted_) asked_.clear();
  if (address.has_value()) asked_ = std::move(*address);
  if (!askedPosted_ && window_ != nullptr) {
    askedPosted_ = PostMessageW(window_, kWindowAskedMessage, 0, 0) != FALSE;
  }
}

void PaneControl::RunAsked() {
  askedPosted_ = false;
  requestedWindow_ = std::exchange(asked_, std::wstring());
  // Last, and from a copy: the handler may close the window, and end this
  // pane with it.
  if (const WindowRequested run = windowRequested_) run();
}

bool PaneControl::HandleMessage(HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  auto* pane = static_cast<PaneControl*>(GetPropW(window, kControlProperty));
  if (pane == nullptr) return false;
  switch (message) {
    case WM_SIZE:
      if (pane->engine_ != nullptr) pane->engine_->Resize(LOWORD(lParam), HIWORD(lParam));
      return false;
    case kWindowAskedMessage:
      pane->RunAsked();
      result = 0;
      return true;
    case WM_DESTROY:
      // While the engine's own windows, children of this one, still stand.
      pane->Close();
      return false;
    default:
      return false;
  }
}
