#include "host/desktop/pane_fullscreen.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace {

// Compares pointers only: `window` may be gone.
bool IsWithin(const wxWindow* root, const wxWindow* window) {
  if (root == window) return true;
  for (const wxWindow* child : root->GetChildren()) {
    if (IsWithin(child, window)) return true;
  }
  return false;
}

}  // namespace

bool IsFullscreen(GtkWindow* window) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  return surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

PaneFullscreen::PaneFullscreen(wxWindow* pane, wxWebView* view)
    : pane_(pane), view_(view), frame_(GTK_WINDOW(wxGetTopLevelParent(pane)->GetHandle())) {
  auto* web = static_cast<WebKitWebView*>(view->GetNativeBackend());
  // FALSE: WebKit goes on to make the window fullscreen, or to leave it.
  g_signal_connect(web, "enter-fullscreen", G_CALLBACK(+[](WebKitWebView*, gpointer self) -> gboolean {
                     static_cast<PaneFullscreen*>(self)->Enter();
                     return FALSE;
                   }),
                   this);
  g_signal_connect(web, "leave-fullscreen", G_CALLBACK(+[](WebKitWebView*, gpointer self) -> gboolean {
                     static_cast<PaneFullscreen*>(self)->Leave();
                     return FALSE;
                   }),
                   this);
  stateHandler_ = g_signal_connect(
      frame_, "window-state-event",
      G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* state, gpointer data) -> gboolean {
        auto* self = static_cast<PaneFullscreen*>(data);
        const bool left = (state->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) != 0 &&
                          (state->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) == 0;
        if (self->restoring_ && left) self->Restore();
        return FALSE;
      }),
      this);
}

PaneFullscreen::~PaneFullscreen() {
  g_signal_handler_disconnect(frame_, stateHandler_);
  g_signal_handlers_disconnect_by_data(view_->GetNativeBackend(), this);
}

void PaneFullscreen::Enter() {
  wxWindow* frame = wxGetTopLevelParent(pane_);
  if (restoring_) {
    restoring_ = false;  // back in before the window was back: what was saved stands
  } else {
    paneRect_ = pane_->GetRect();
    framePlace_ = frame->GetPosition();
    frameClient_ = frame->GetClientSize();
    frameResizable_ = gtk_window_get_resizable(frame_);
    focus_ = wxWindow::FindFocus();
    hidden_.clear();
    for (wxWindow* sibling : pane_->GetParent()->GetChildren()) {
      if (sibling == pane_ || !sibling->IsShown()) continue;
      sibling->Hide();
      hidden_.push_back(sibling);
    }
  }
  // A fixed window keeps its size in fullscreen: the screen's size must fit.
  gtk_window_set_resizable(frame_, TRUE);
  pane_->GetParent()->Bind(wxEVT_SIZE, &PaneFullscreen::OnParentSize, this);
  FillParent();
  // Esc goes to the page, which leaves fullscreen: the keyboard may have
  // been in a control now hidden.
  gtk_widget_grab_focus(GTK_WIDGET(view_->GetNativeBackend()));
}

void PaneFullscreen::Leave() {
  pane_->GetParent()->Unbind(wxEVT_SIZE, &PaneFullscreen::OnParentSize, this);
  restoring_ = true;
  // Nothing to wait for when the window never became fullscreen.
  if (!IsFullscreen(frame_)) Restore();
}

void PaneFullscreen::OnParentSize(wxSizeEvent& event) {
  event.Skip();
  FillParent();
}

void PaneFullscreen::FillParent() {
  pane_->SetSize(wxRect(wxPoint(0, 0), pane_->GetParent()->GetClientSize()));
}

void PaneFullscreen::Restore() {
  restoring_ = false;
  wxWindow* frame = wxGetTopLevelParent(pane_);
  gtk_window_set_resizable(frame_, frameResizable_);
  frame->SetClientSize(frameClient_);
  frame->Move(framePlace_);
  pane_->SetSize(paneRect_);
  for (wxWindow* control : hidden_) control->Show();
  hidden_.clear();
  if (focus_ != nullptr && IsWithin(frame, focus_)) focus_->SetFocus();
  focus_ = nullptr;
}
