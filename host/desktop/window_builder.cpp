#include "host/desktop/window_builder.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <string_view>
#include <vector>
#include <utility>
#include <string>

#include "host/desktop/browser_pane.h"
#include "host/desktop/drop_down_list.h"
#include "host/desktop/gbk.h"
#include "host/desktop/group_box.h"
#include "host/desktop/picture_box.h"
#include "host/desktop/scroll_bar.h"
#include "host/desktop/window_drag.h"

namespace {

wxColour ToColour(const Rgb& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

// The definition's character height is the em: the character cell without
// its internal leading, as a negative lfHeight asks on the original
// platform. Pango's font size is the em too, and GTK turns points into
// pixels at the screen's resolution, so the height goes in as the points
// that make it. wxFontInfo(wxSize(0, h)) would not do: wxGTK picks the
// largest point size whose whole line (ascent plus descent) fits in h, and
// 21 drew with a 16-pixel em. Nor would a pango absolute size: wxFont keeps
// the number and reads it as points. The family is the interface font's:
// the definitions name none.
wxFont FontOfCharacterHeight(const Font& font) {
  double dotsPerInch = gdk_screen_get_resolution(gdk_screen_get_default());
  if (dotsPerInch <= 0) dotsPerInch = 96;  // unset: GTK's own default
  wxFont result = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  result.SetFractionalPointSize(font.characterHeight * 72.0 / dotsPerInch);
  result.SetNumericWeight(font.weight);
  return result;
}

// One thin line in place of GTK's rounded, shaded frame, whose colour also
// changes with the focus.
void DrawLineBorder(wxWindow* control, const Rgb& colour) {
  const std::string rgb = "rgb(" + std::to_string(colour.red) + "," +
                          std::to_string(colour.green) + "," + std::to_string(colour.blue) + ")";
  const std::string css =
      "entry, entry:focus, entry:backdrop, entry:disabled { border: 1px solid " + rgb +
      "; border-radius: 0; box-shadow: none; outline: none; }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  // Above the base style sheet and the toolkit's own colours, both at
  // application priority.
  gtk_style_context_add_provider(gtk_widget_get_style_context(control->GetHandle()),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  g_object_unref(provider);
}

void ApplyLook(wxWindow* control, const ControlDefinition& definition) {
  if (definition.textColour) control->SetForegroundColour(ToColour(*definition.textColour));
  if (definition.backgroundColour) control->SetBackgroundColour(ToColour(*definition.backgroundColour));
  if (definition.font.characterHeight > 0) {
    control->SetFont(FontOfCharacterHeight(definition.font));
  }
  if (definition.lineBorder) DrawLineBorder(control, *definition.lineBorder);
}

wxWindow* BuildControl(wxWindow* parent, const ControlDefinition& definition) {
  const wxPoint place(definition.left, definition.top);
  const wxSize size(definition.width, definition.height);
  const wxString text = FromGbk(definition.text);
  switch (definition.kind) {
    case ControlKind::PushButton: {
      auto* button = new wxButton(parent, wxID_ANY, text, place, size);
      if (definition.onClicked) {
        button->Bind(wxEVT_BUTTON, [handler = definition.onClicked](wxCommandEvent&) { handler(); });
      }
      return button;
    }
    case ControlKind::TransparentLabel: {
      // A GTK label has no window of its own: the parent shows through it.
      auto* label = new wxStaticText(parent, wxID_ANY, text, place, size,
                                     wxALIGN_LEFT | wxST_NO_AUTORESIZE);
      // Wrapped: from the top, broken at the width. Otherwise one line,
      // vertically centred and cut at the edge.
      gtk_label_set_line_wrap(GTK_LABEL(label->GetHandle()), definition.wordWrap);
      gtk_label_set_yalign(GTK_LABEL(label->GetHandle()), definition.wordWrap ? 0.0f : 0.5f);
      return label;
    }
    case ControlKind::EditBox:
      return new wxTextCtrl(parent, wxID_ANY, text, place, size,
                            wxTE_LEFT | (definition.readOnly ? wxTE_READONLY : 0));
    case ControlKind::DropDownList:
      return NewDropDownList(parent, definition);
    case ControlKind::BrowserPane:
      return new BrowserPane(parent, place, size, definition.onWindowRequested);
    case ControlKind::VerticalScrollBar:
      return new ScrollBar(parent, definition);
    case ControlKind::GroupBox:
      return NewGroupBox(parent, definition);
    case ControlKind::PictureBox:
      return NewPictureBox(parent, definition);
  }
  return nullptr;
}

// No window of the program offers a maximise box, but a window manager may
// maximise a resizable window all the same (openbox does, from its title bar
// button and a double click on the title): undo it at once.
void RefuseMaximising(wxFrame* frame) {
  g_signal_connect(frame->GetHandle(), "window-state-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventWindowState* state, gpointer) -> gboolean {
                     if ((state->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0) {
                       gtk_window_unmaximize(GTK_WINDOW(widget));
                     }
                     return FALSE;
                   }),
                   nullptr);
}

// Builds every control in its parent: the client panel or a group box.
// GTK draws later children of a parent above earlier ones; the definition
// lists the topmost first, so each parent's children are built from the
// bottom up, all in one round: a control waits for its group box, wherever
// the definition lists the two, and so do all its siblings. False when a
// parent is missing or the toolkit fails (the host has made sure that every
// parent named is a group box).
bool BuildControls(wxWindow* client, const WindowDefinition& window, BuiltWindow& built) {
  std::vector<const ControlDefinition*> waiting;
  for (const ControlDefinition& definition : std::views::reverse(window.controls)) {
    waiting.push_back(&definition);
  }
  while (!waiting.empty()) {
    // The parents built before this round: those built in it wait a round.
    std::map<std::string_view, wxWindow*> parents{{std::string_view(), client}};
    for (const auto& [name, control] : built.controls) parents.emplace(name, control);
    std::vector<const ControlDefinition*> later;
    for (const ControlDefinition* definition : waiting) {
      const auto parent = parents.find(definition->parent);
      if (parent == parents.end()) {
        later.push_back(definition);
        continue;
      }
      wxWindow* control = BuildControl(parent->second, *definition);
      if (control == nullptr) return false;
      ApplyLook(control, *definition);
      if (!definition->visible) control->Hide();
      built.controls.emplace(std::string(definition->name), control);
    }
    if (later.size() == waiting.size()) return false;  // a parent missing, or group boxes in a ring
    waiting = std::move(later);
  }
  return true;
}

}  // namespace

BuiltWindow BuildWindow(const WindowDefinition& window, bool modal) {
  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN;
  if (window.resizable) style |= wxRESIZE_BORDER;
  if (modal || !window.taskbarButton) style |= wxFRAME_NO_TASKBAR;

  BuiltWindow built;
  auto* frame = new wxFrame();
  // Created without a position: the window manager would ignore it; the
  // host asks GTK itself to centre the window when it shows it.
  if (!frame->Create(nullptr, wxID_ANY, FromGbk(window.caption), wxDefaultPosition,
                     wxSize(window.width, window.height), style)) {
    delete frame;
    return built;
  }

  if (window.resizable) RefuseMaximising(frame);

  // No colour of its own: the window's background is the theme's, or the
  // attached skin's, and a colour set here would beat the skin's.
  auto* client = new wxPanel(frame, wxID_ANY);
  if (!BuildControls(client, window, built)) {
    frame->Destroy();
    return BuiltWindow{};
  }
  if (window.dragAnywhere) DragAnywhere(frame, client, window, built.controls);
  built.frame = frame;
  return built;
}
