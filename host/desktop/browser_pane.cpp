#include "host/desktop/browser_pane.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <wx/weakref.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/desktop/pane_engine.h"
#include "host/desktop/pane_fullscreen.h"
#include "host/desktop/pane_hung_pages.h"
#include "host/desktop/pane_new_windows.h"
#include "host/desktop/pane_notice.h"
#include "host/desktop/pane_stalled_seeks.h"
#include "host/desktop/pane_user_agent.h"
#include "host/desktop/pane_waiting_sign.h"

namespace {

std::vector<BrowserPane*> panesWithView;

// Shown in place of a page whose web process the engine ended for taking
// more memory than its bound.
constexpr char kTooMuchMemoryNotice[] =
    "这个网页占用的内存超过了上限，已被停止。请重新播放，或换一个播放通道。";

// Shown in the empty pane where the pages cannot be sandboxed: the user
// should know before playing anything.
constexpr char kNoSandboxNotice[] =
    "这台电脑无法为网页建立沙箱（沙箱中的网页进程无法启动）。"
    "播放的网页将不经隔离地运行，可以读取您能读取的文件。";

}  // namespace

BrowserPane::BrowserPane(wxWindow* parent, wxPoint place, wxSize size, Handler onWindowRequested)
    : wxPanel(parent, wxID_ANY, place, size, wxNO_BORDER), onWindowRequested_(onWindowRequested) {
  // An empty web view is white: so is the pane until it has one.
  SetBackgroundColour(*wxWHITE);
  // The first draw comes once the window is mapped, placed and exposed: by
  // then the window manager's framing and the host's corrections to the
  // window's size and place have been handled.
  const auto firstDraw = +[](GtkWidget*, cairo_t*, gpointer data) -> gboolean {
    auto* pane = static_cast<BrowserPane*>(data);
    g_signal_handler_disconnect(pane->GetHandle(), pane->drawn_);
    pane->drawn_ = 0;
    // At idle priority: once this paint is over.
    pane->painted_ = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer data) -> gboolean {
      auto* pane = static_cast<BrowserPane*>(data);
      pane->painted_ = 0;
      // A window closed meanwhile is only waiting to be deleted.
      if (!pane->IsBeingDeleted()) pane->PrepareView();
      return G_SOURCE_REMOVE;
    }, pane, nullptr);
    return FALSE;
  };
  drawn_ = g_signal_connect(GetHandle(), "draw", G_CALLBACK(firstDraw), this);
}

BrowserPane::~BrowserPane() {
  if (painted_ != 0) g_source_remove(painted_);
  if (drawn_ != 0) g_signal_handler_disconnect(GetHandle(), drawn_);
  fullscreen_.reset();
  waiting_.reset();
  loader_.reset();
  if (view_ != nullptr) {
    std::erase(panesWithView, this);
    EndPage();  // it would outlive the view for a while too
  }
}

void BrowserPane::EndAllPages() {
  for (BrowserPane* pane : panesWithView) pane->EndPage();
  EndSandboxCheck();
}

void BrowserPane::EndPage() {
  webkit_web_view_terminate_web_process(static_cast<WebKitWebView*>(view_->GetNativeBackend()));
}

void BrowserPane::LoadURL(const wxString& address) {
  if (view_ == nullptr) {
    asked_ = address;
    PrepareView();
    return;
  }
  waiting_->Asked(address);
  loader_->Load(address.utf8_string());
}

void BrowserPane::PrepareView() {
  if (preparing_) return;
  preparing_ = true;
  // The pane may be gone by then: its weak reference is cleared.
  WhenEngineReady([pane = wxWeakRef<BrowserPane>(this)] {
    if (pane == nullptr || pane->IsBeingDeleted()) return;
    // Making the web view holds the program up for a while: what it has
    // asked of the window system goes out first.
    gdk_display_flush(gdk_display_get_default());
    pane->MakeView();
    if (!pane->asked_.empty()) pane->LoadURL(std::exchange(pane->asked_, wxString()));
  });
}

void BrowserPane::MakeView() {
  // No address: nothing is loaded until the application sets one.
  view_ = wxWebView::New(this, wxID_ANY, wxString(), wxPoint(0, 0), GetClientSize());
  panesWithView.push_back(this);
  auto* web = static_cast<WebKitWebView*>(view_->GetNativeBackend());
  webkit_settings_set_user_agent(webkit_web_view_get_settings(web), kPaneUserAgent);
  RouteNewWindows(web, view_, [this](const std::string& address) {
    // After the engine's signal: the handler may open a message box.
    CallAfter([this, address] {
      requestedWindow_ = wxString::FromUTF8(address);
      if (onWindowRequested_ != nullptr) onWindowRequested_();
    });
  });
  FinishStalledSeeks(web);
  if (!PanesAreSandboxed()) ShowPaneNotice(web, kNoSandboxNotice);
  g_signal_connect(web, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView* web, WebKitWebProcessTerminationReason reason, gpointer) {
                     if (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT) {
                       ShowPaneNotice(web, kTooMuchMemoryNotice);
                     }
                   }),
                   nullptr);
  loader_ = std::make_unique<PaneLoader>(web);
  waiting_ = std::make_unique<PaneWaitingSign>(this, web);
  fullscreen_ = std::make_unique<PaneFullscreen>(this, view_);
  // The view fills the pane, also while the pane fills a fullscreen window.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    view_->SetSize(GetClientSize());
  });
}
