/*
 * The load signals and the one-shot timer meet in Settled, which stops the timer and hides the
 * strip. Asked clears the last wait and starts a new one, and the timer alone shows the strip. A
 * failed load that is neither cancelled nor interrupted by policy is replaced with a notice page.
 */
#include "host/desktop/pane_waiting_sign.h"

#include <glib.h>

#include <string>

#include "host/desktop/pane_notice.h"

namespace {

const wxColour kSignBackground(255, 244, 192);
const wxColour kSignText(96, 64, 0);

}  // namespace

PaneWaitingSign::PaneWaitingSign(wxWindow* pane, WebKitWebView* view) : view_(view) {
  sign_ = new wxPanel(pane, wxID_ANY, wxPoint(0, 0), wxSize(pane->GetClientSize().GetWidth(), 28),
                      wxBORDER_NONE);
  sign_->SetBackgroundColour(kSignBackground);
  text_ = new wxStaticText(sign_, wxID_ANY, wxString(), wxPoint(8, 6), wxDefaultSize);
  text_->SetForegroundColour(kSignText);
  sign_->Hide();
  // Resized to the parent's current width when shown, since the pane may have changed size since
  // construction; Raise keeps the strip above the view.
  due_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    text_->SetLabel(wxString::FromUTF8("正在等待 ") + host_ +
                    wxString::FromUTF8(" 回应……网页还没有开始传来。"));
    sign_->SetSize(sign_->GetParent()->GetClientSize().GetWidth(), 28);
    sign_->Show();
    sign_->Raise();
  });
  g_signal_connect(view, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                     // Started and redirected mean nothing has arrived yet; any later stage
                     // settles.
                     if (event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_REDIRECTED) {
                       static_cast<PaneWaitingSign*>(self)->Settled();
                     }
                   }),
                   this);
  g_signal_connect(view, "load-failed",
                   G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error,
                                  gpointer self) -> gboolean {
                     // Settles before the check, so a cancelled load hides the sign as well.
                     static_cast<PaneWaitingSign*>(self)->Settled();
                     // A load given up for another, or a file to download, is no failure.
                     if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                         g_error_matches(error, WEBKIT_POLICY_ERROR,
                                         WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
                       // FALSE leaves the failure to other handlers.
                       return FALSE;
                     }
                     // The engine's own error page does not show in this pane: the
                     // page that failed says why, in place of a blank pane.
                     const std::string why = std::string("无法打开这个网页：") + error->message;
                     ShowPaneNotice(view, why.c_str(), uri);
                     // TRUE stops other handlers, so the engine's own error page is not shown.
                     return TRUE;
                   }),
                   this);
}

// Both load handlers were given this as their data, so this disconnects them before the sign goes.
PaneWaitingSign::~PaneWaitingSign() { g_signal_handlers_disconnect_by_data(view_, this); }

void PaneWaitingSign::Asked(const wxString& address) {
  Settled();
  gchar* host = nullptr;
  // An address with no host, or one that does not parse, gets the fixed text below.
  if (g_uri_split(address.utf8_str(), G_URI_FLAGS_NONE, nullptr, nullptr, &host, nullptr, nullptr,
                  nullptr, nullptr, nullptr) && host != nullptr) {
    host_ = wxString::FromUTF8(host);
  } else {
    host_ = wxString::FromUTF8("播放通道的服务器");
  }
  g_free(host);
  due_.StartOnce(2000);
}

void PaneWaitingSign::Settled() {
  due_.Stop();
  sign_->Hide();
}
