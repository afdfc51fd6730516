#include "host/desktop/desktop_host.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "core/host_texts.h"
#include "host/desktop/base_style.h"
#include "host/desktop/browser_pane.h"
#include "host/desktop/code_page.h"
#include "host/desktop/executable_directory.h"
#include "host/desktop/file_services.h"
#include "host/desktop/gbk.h"
#include "host/desktop/http_read.h"
#include "host/desktop/pane_fullscreen.h"
#include "host/desktop/pane_native_hls.h"
#include "host/desktop/scroll_bar.h"
#include "host/desktop/shell_layer.h"
#include "host/desktop/window_placement.h"

namespace {

// Front and keyboard to the window, with the time of the user's last event:
// the window manager gives a window the user just asked for the focus.
void Present(wxTopLevelWindow* window) {
  gtk_window_present_with_time(GTK_WINDOW(window->GetHandle()), gtk_get_current_event_time());
}

// While a modal window is open, the window manager still raises a window it
// disables when the user clicks it, hiding the one window that takes input:
// whichever of them is activated hands the front back to the modal one.
class ModalFront {
 public:
  explicit ModalFront(wxFrame* modal) : modal_(modal) {}
  void OnActivate(wxActivateEvent& event) {
    event.Skip();
    // After the manager is done with the click that activated the other.
    if (event.GetActive()) modal_->CallAfter([modal = modal_] { Present(modal); });
  }

 private:
  wxFrame* modal_;
};

// Esc closes the window, wherever the keyboard is in it, also in a window
// with no control that takes the focus (HelpWindow), where the toolkit's
// key events (char hook, key press) never came: taken from the window's
// events before anything else sees them. Only a browser pane makes a window
// fullscreen, for its page, and there Esc is the page's: it leaves fullscreen.
void CloseOnEscape(wxFrame* frame) {
  g_signal_connect(frame->GetHandle(), "event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEvent* event, gpointer data) -> gboolean {
                     if (event->type != GDK_KEY_PRESS) return FALSE;
                     const GdkEventKey& key = event->key;
                     const auto modifiers = key.state & gtk_accelerator_get_default_mod_mask();
                     if (key.keyval != GDK_KEY_Escape || modifiers != 0) return FALSE;
                     if (IsFullscreen(GTK_WINDOW(widget))) return FALSE;
                     static_cast<wxFrame*>(data)->Close(true);
                     return TRUE;
                   }),
                   frame);
}

void* LoadLibraryNamed(std::string_view name, bool besideProgram) {
  const std::string file = Utf8FromGbk(name);
  const std::string path = besideProgram ? ExecutableDirectory() + "/" + file : file;
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

DesktopHost::DesktopHost()
    : libraries_({.load = LoadLibraryNamed,
                  .find = [](void* library, const char* function) {
                    return reinterpret_cast<DllAddress>(dlsym(library, function));
                  },
                  .unload = [](void* library) { dlclose(library); }}) {}

void DesktopHost::InitialiseServices() {
  std::set_new_handler([] { OutOfMemory(); });
  // Should this fail, paths built from the program directory still work.
  [[maybe_unused]] const int changed = chdir(ExecutableDirectory().c_str());
  InstallBaseStyle();
  EnableNativeHls();
}

Text DesktopHost::ProgramDirectory() {
  return Text(ToGbk(wxString::FromUTF8(ExecutableDirectory())));
}

void DesktopHost::BringToFront(const WindowDefinition& window) {
  open_.at(&window).built.frame->Raise();
}

bool DesktopHost::BuildWindow(const WindowDefinition& window, bool modal) {
  BuiltWindow built = ::BuildWindow(window, modal);
  if (built.frame == nullptr) return false;
  wxFrame* frame = built.frame;
  open_.emplace(&window, OpenWindow{std::move(built)});
  frame->Bind(wxEVT_CLOSE_WINDOW, [this, &window, frame](wxCloseEvent&) {
    Forget(window);
    frame->Destroy();
  });
  if (window.escapeCloses) CloseOnEscape(frame);
  return true;
}

void DesktopHost::ShowCentred(const WindowDefinition& window, bool modal) {
  wxFrame* frame = open_.at(&window).built.frame;
  CentreOnPrimaryMonitor(frame, wxSize(window.width, window.height));
  KeepOuterSize(frame, wxSize(window.width, window.height));
  frame->Show();
  // The window the user opened takes the keyboard (Esc closes it), as it
  // would on its own but for the window manager's care about stolen focus.
  if (modal) Present(frame);
}

std::vector<const WindowDefinition*> DesktopHost::DisableOtherWindows(
    const WindowDefinition& window) {
  std::vector<const WindowDefinition*> disabled;
  for (const auto& [definition, open] : open_) {
    wxFrame* frame = open.built.frame;
    if (definition == &window || !frame->IsShown() || !frame->IsEnabled()) continue;
    frame->Disable();
    disabled.push_back(definition);
  }
  return disabled;
}

void DesktopHost::EnableWindows(const std::vector<const WindowDefinition*>& windows) {
  for (const WindowDefinition* window : windows) {
    if (auto open = open_.find(window); open != open_.end()) open->second.built.frame->Enable();
  }
}

void DesktopHost::RunModalLoop(const WindowDefinition& window) {
  // The others stay behind the modal window, whichever the user clicks.
  wxFrame* frame = open_.at(&window).built.frame;
  ModalFront front(frame);
  std::vector<wxFrame*> behind;
  for (const auto& [definition, open] : open_) {
    if (open.built.frame == frame) continue;
    behind.push_back(open.built.frame);
    behind.back()->Bind(wxEVT_ACTIVATE, &ModalFront::OnActivate, &front);
  }
  wxGUIEventLoop loop;
  open_.at(&window).modalLoop = &loop;
  loop.Run();
  for (wxFrame* other : behind) {
    const bool stillOpen = std::ranges::any_of(open_, [other](const auto& open) {
      return open.second.built.frame == other;
    });
    if (stillOpen) other->Unbind(wxEVT_ACTIVATE, &ModalFront::OnActivate, &front);
  }
}

void DesktopHost::Forget(const WindowDefinition& window) {
  auto open = open_.find(&window);
  if (open == open_.end()) return;
  wxGUIEventLoop* loop = open->second.modalLoop;
  open_.erase(open);
  if (loop != nullptr) loop->Exit();
}

void DesktopHost::RunMessageLoop() {
  if (open_.empty()) return;
  wxTheApp->SetExitOnFrameDelete(true);
  wxTheApp->OnRun();
}

void DesktopHost::EndProcess(int exitCode) {
  BrowserPane::EndAllPages();
  RunExitRoutines();
  UnloadDllCommands();
  std::fflush(nullptr);
  // The toolkit and the browser engine are not torn down: the process ends
  // here, with the code asked for, whatever state they are in.
  _exit(exitCode);
}

template <typename Control>
Control& DesktopHost::Find(const ControlName& control) {
  auto open = open_.find(&control.window);
  if (open == open_.end()) NoSuchControl(control);
  auto found = open->second.built.controls.find(control.name);
  if (found == open->second.built.controls.end()) NoSuchControl(control);
  auto* typed = dynamic_cast<Control*>(found->second);
  if (typed == nullptr) NoSuchControl(control);
  return *typed;
}

// The property rules let through only a property the control has, that way.
Text DesktopHost::ReadControlText(const ControlName& control, TextProperty property) {
  if (property == TextProperty::RequestedWindow) {
    return Text(ToGbk(Find<BrowserPane>(control).RequestedWindow()));
  }
  return Text(ToGbk(Find<wxTextCtrl>(control).GetValue()));
}

void DesktopHost::WriteControlText(const ControlName& control, TextProperty property,
                                   const Text& value) {
  if (property == TextProperty::Address) {
    Find<BrowserPane>(control).LoadURL(FromGbk(value));
  } else {
    Find<wxTextCtrl>(control).ChangeValue(FromGbk(value));
  }
}

std::int32_t DesktopHost::ReadControlInteger(const ControlName& control,
                                             IntegerProperty property) {
  switch (property) {
    case IntegerProperty::CurrentSelection:
      return Find<wxChoice>(control).GetSelection();  // wxNOT_FOUND is -1
    case IntegerProperty::Position:
      return Find<ScrollBar>(control).Position();
    case IntegerProperty::Height:
      return Find<wxWindow>(control).GetSize().GetHeight();
    case IntegerProperty::Minimum:
    case IntegerProperty::Maximum:
    case IntegerProperty::Top:
      break;  // written, not read: the property rules let none through
  }
  NoSuchControl(control);
}

void DesktopHost::WriteControlInteger(const ControlName& control, IntegerProperty property,
                                      std::int32_t value) {
  switch (property) {
    case IntegerProperty::Minimum:
      Find<ScrollBar>(control).SetMinimum(value);
      return;
    case IntegerProperty::Maximum:
      Find<ScrollBar>(control).SetMaximum(value);
      return;
    case IntegerProperty::Top: {
      wxWindow& moved = Find<wxWindow>(control);
      // -1 is a place here, not the toolkit's "keep this coordinate".
      moved.SetSize(wxRect(wxPoint(moved.GetPosition().x, value), moved.GetSize()),
                    wxSIZE_ALLOW_MINUS_ONE);
      return;
    }
    case IntegerProperty::CurrentSelection:
    case IntegerProperty::Position:
    case IntegerProperty::Height:
      break;  // read, not written: the property rules let none through
  }
  NoSuchControl(control);
}

void DesktopHost::ShowMessage(const Text& message) {
  // Built by hand: the native message dialog would take an owner and an icon.
  wxDialog box(nullptr, wxID_ANY, FromGbk(HostTexts::MessageCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->SetMinSize(wxSize(240, -1));  // room for the caption in the title bar
  column->Add(new wxStaticText(&box, wxID_ANY, FromGbk(message)),
              wxSizerFlags().Center().Border(wxALL, 16));
  auto* ok = new wxButton(&box, wxID_OK, FromGbk(HostTexts::MessageOk));
  ok->SetDefault();
  column->Add(ok, wxSizerFlags().Center().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
  box.SetSizerAndFit(column);
  box.SetEscapeId(wxID_OK);
  CentreOnPrimaryMonitor(&box, box.GetSize());
  box.ShowModal();  // disables the application's windows while it shows
}

void DesktopHost::ShowFatalError(const Text& failure) {
  wxMessageDialog box(nullptr, FromGbk(failure), FromGbk(HostTexts::FatalCaption),
                      wxOK | wxICON_ERROR | wxCENTRE);
  box.ShowModal();
}

Bytes DesktopHost::HttpRead(const Text& url) { return HttpReadDocument(url); }

void DesktopHost::OpenInBrowser(const Text& url) { OpenWithXdgOpen(Utf8FromGbk(url.View())); }

bool DesktopHost::FileExists(const Text& path) { return FileExistsAt(path.View()); }

bool DesktopHost::WriteFile(const Text& path, const Bytes& data) {
  return WriteFileAt(path.View(), data.View());
}

bool DesktopHost::SetFileAttributes(const Text& path, std::int32_t attributes) {
  return SetFileAttributesAt(path.View(), attributes);
}

DllAddress DesktopHost::FindDllFunction(const Text& library, const Text& function) {
  if (library.IsEmpty()) return SystemLibraryFunction(function.View());
  return libraries_.Find(library.View(), function.CString());
}

void DesktopHost::UnloadDllLibraries() { libraries_.UnloadAll(); }
