#include "host/desktop/group_box.h"

#include <gtk/gtk.h>
#include <wx/nativewin.h>
#include <wx/panel.h>

#include "host/desktop/gbk.h"

namespace {

// The box's frame: drawn, never pressed. Presses go to the box or to the
// control under the pointer, as a static box's do.
class GroupFrame final : public wxNativeWindow {
 public:
  GroupFrame(wxWindow* box, GtkWidget* frame) : wxNativeWindow(box, wxID_ANY, frame) {}
  bool GTKIsTransparentForMouse() const override { return true; }
};

}  // namespace

wxWindow* NewGroupBox(wxWindow* parent, const ControlDefinition& definition) {
  // A panel, not a wxStaticBox: the static box's client area starts below
  // its caption and inside its border, and the children are placed from
  // the box's own corner.
  auto* box = new wxPanel(parent, wxID_ANY, wxPoint(definition.left, definition.top),
                          wxSize(definition.width, definition.height), wxTAB_TRAVERSAL);
  // Its frame and caption: a GTK frame below the children, drawn by the
  // theme or the attached skin like any other frame. Without a caption the
  // frame's top edge still runs where the middle of the caption's line
  // would be, as a group box's does.
  const wxString caption = FromGbk(definition.text);
  GtkWidget* frame = gtk_frame_new(caption.empty() ? nullptr : caption.utf8_str().data());
  gtk_widget_show(frame);
  auto* decoration = new GroupFrame(box, frame);
  const int captionMiddle = caption.empty() ? box->GetCharHeight() / 2 : 0;
  decoration->SetSize(0, captionMiddle, definition.width, definition.height - captionMiddle);
  return box;
}
