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
#include <filesystem>
#include <new>
#include <string>

#include "host/desktop/browser_pane.h"
#include "host/desktop/code_page.h"
#include "host/desktop/file_services.h"
#include "host/desktop/gbk.h"
#include "host/desktop/http_read.h"
#include "host/desktop/pane_construction.h"
#include "host/desktop/pane_fullscreen.h"
#include "host/desktop/pane_native_hls.h"
#include "host/desktop/scroll_bar.h"
#include "host/desktop/shell_layer.h"

namespace {

// A definition and a handler that disagree on a control's name or kind
// cannot be mended at run time: report it as the fatal error it is.
[[noreturn]] void NoSuchControl(const ControlName& control) {
  TheHost().Fatal(Text(ToGbk(wxString::FromUTF8("控件不存在：")) + std::string(control.name)));
}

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

std::string ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return executable.parent_path().string();
}

}  // namespace

void DesktopHost::InitialiseServices() {
  std::set_new_handler([] { OutOfMemory(); });
  // Should this fail, paths built from the program directory still work.
  [[maybe_unused]] const int changed = chdir(ExecutableDirectory().c_str());
  InstallBaseStyle();
  ConstructPanesOurWay();
  EnableNativeHls();
}

Text DesktopHost::ProgramDirectory() {
  return Text(ToGbk(wxString::FromUTF8(ExecutableDirectory())));
}

void DesktopHost::LoadStartupWindow(const WindowDefinition& window) {
  if (!Load(window, false)) StartupWindowFailed();
}

void DesktopHost::LoadWindow(const WindowDefinition& window, bool modal) { Load(window, modal); }

bool DesktopHost::Load(const WindowDefinition& window, bool modal) {
  if (auto open = open_.find(&window); open != open_.end()) {
    open->second.built.frame->Raise();
    return true;
  }
  BuiltWindow built = BuildWindow(window, modal);
  if (built.frame == nullptr) return false;
  wxFrame* frame = built.frame;
  open_.emplace(&window, OpenWindow{std::move(built)});

  frame->Bind(wxEVT_CLOSE_WINDOW, [this, &window, frame](wxCloseEvent&) {
    Forget(window);
    frame->Destroy();
  });
  if (window.escapeCloses) CloseOnEscape(frame);

  if (window.onCreated) window.onCreated();
  if (!open_.contains(&window)) return true;  // the created handler closed it

  CentreOnPrimaryMonitor(frame, wxSize(window.width, window.height));
  KeepOuterSize(frame, wxSize(window.width, window.height));
  frame->Show();
  if (!modal) return true;
  // The window the user opened takes the keyboard (Esc closes it), as it
  // would on its own but for the window manager's care about stolen focus.
  Present(frame);

  // Modal: every other window of the application takes no input until this
  // one has been closed, and stays behind it.
  wxWindowDisabler others(frame);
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
  return true;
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

Text DesktopHost::ReadText(const ControlName& control, TextProperty property) {
  switch (property) {
    case TextProperty::Text:
      return Text(ToGbk(Find<wxTextCtrl>(control).GetValue()));
    case TextProperty::RequestedWindow:
      return Text(ToGbk(Find<BrowserPane>(control).RequestedWindow()));
    case TextProperty::Address:
      break;
  }
  NoSuchControl(control);
}

void DesktopHost::WriteText(const ControlName& control, TextProperty property, const Text& value) {
  switch (property) {
    case TextProperty::Text:
      Find<wxTextCtrl>(control).ChangeValue(FromGbk(value));
      return;
    case TextProperty::Address:
      Find<BrowserPane>(control).LoadURL(FromGbk(value));
      return;
    case TextProperty::RequestedWindow:
      break;
  }
  NoSuchControl(control);
}

std::int32_t DesktopHost::ReadInteger(const ControlName& control, IntegerProperty property) {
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
      break;  // written, not read
  }
  NoSuchControl(control);
}

void DesktopHost::WriteInteger(const ControlName& control, IntegerProperty property,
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
      break;  // read, not written
  }
  NoSuchControl(control);
}

void DesktopHost::ShowMessage(const Text& message) {
  // Built by hand: the native message dialog would take an owner and an icon.
  wxDialog box(nullptr, wxID_ANY, wxString::FromUTF8("信息："), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->SetMinSize(wxSize(240, -1));  // room for the caption in the title bar
  column->Add(new wxStaticText(&box, wxID_ANY, FromGbk(message)),
              wxSizerFlags().Center().Border(wxALL, 16));
  auto* ok = new wxButton(&box, wxID_OK, wxString::FromUTF8("确定"));
  ok->SetDefault();
  column->Add(ok, wxSizerFlags().Center().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
  box.SetSizerAndFit(column);
  box.SetEscapeId(wxID_OK);
  CentreOnPrimaryMonitor(&box, box.GetSize());
  box.ShowModal();  // disables the application's windows while it shows
}

void DesktopHost::ShowFatalError(const Text& failure) {
  wxMessageDialog box(nullptr, FromGbk(failure), wxString::FromUTF8("Varnelo"),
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
  const std::string name = Utf8FromGbk(library.View());
  void* handle = nullptr;
  for (const auto& [loaded, loadedHandle] : libraries_) {
    if (loaded == name) handle = loadedHandle;
  }
  if (handle == nullptr) {
    // The program's own libraries sit beside it; then the system's search.
    handle = dlopen((ExecutableDirectory() + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    libraries_.emplace_back(name, handle);  // kept even when the function is missing
  }
  return reinterpret_cast<DllAddress>(dlsym(handle, function.CString()));
}

void DesktopHost::UnloadDllLibraries() {
  // Last loaded first, as the loader itself would tear them down.
  while (!libraries_.empty()) {
    dlclose(libraries_.back().second);
    libraries_.pop_back();
  }
}
