#include "host/desktop/group_box.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "host/desktop/gbk.h"

wxWindow* NewGroupBox(wxWindow* parent, const ControlDefinition& definition) {
  // A panel, not a wxStaticBox: the static box's client area starts below
  // its caption and inside its border, and the children must be placed from
  // the box's own corner.
  auto* box = new wxPanel(parent, wxID_ANY, wxPoint(definition.left, definition.top),
                          wxSize(definition.width, definition.height), wxTAB_TRAVERSAL);
  box->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  box->Bind(wxEVT_PAINT, [box, caption = FromGbk(definition.text)](wxPaintEvent&) {
    wxPaintDC dc(box);
    dc.SetFont(box->GetFont());
    // The frame's top edge runs through the middle of the caption's line,
    // whether or not there is a caption, as a group box's does.
    const int lineHeight = dc.GetCharHeight();
    const wxRect frame(0, lineHeight / 2, box->GetSize().GetWidth(),
                       box->GetSize().GetHeight() - lineHeight / 2);
    // An etched line: a shadow with a highlight just inside it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    dc.DrawRectangle(frame.x, frame.y, frame.width - 1, frame.height - 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT)));
    dc.DrawRectangle(frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2);
    if (!caption.empty()) {
      const wxSize text = dc.GetTextExtent(caption);
      dc.SetBrush(wxBrush(box->GetBackgroundColour()));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(8, 0, text.GetWidth() + 4, lineHeight);
      dc.SetTextForeground(box->GetForegroundColour());
      dc.DrawText(caption, 10, 0);
    }
  });
  return box;
}
