#include "host/desktop/drop_down_list.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "host/desktop/gbk.h"

namespace {

constexpr char kReach[] = "varnelo-drop-down-height";  // on the combo box
constexpr char kWatched[] = "varnelo-list-watched";    // on its popup window

// The window GTK opens the list in, around the items' tree view; null while
// the combo box pops up a menu instead (the base style asks for a list).
GtkWidget* ListPopup(GtkComboBox* combo) {
  AtkObject* accessible = gtk_combo_box_get_popup_accessible(combo);
  if (!GTK_IS_ACCESSIBLE(accessible)) return nullptr;
  GtkWidget* items = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  if (!GTK_IS_TREE_VIEW(items)) return nullptr;
  GtkWidget* popup = gtk_widget_get_toplevel(items);
  return GTK_IS_WINDOW(popup) ? popup : nullptr;
}

// GTK sizes and places the list for every item, with a fixed vertical
// scroll policy, as it opens and again while open (as its rows are
// measured). This runs before each such size and place reaches the screen
// and fits the list to the definition's reach instead; a list it has fitted
// scrolls automatically, which GTK never asks for, so each of GTK's passes
// is fitted exactly once.
void FitOpeningList(GtkContainer* container, gpointer data) {
  GtkWidget* popup = GTK_WIDGET(container);
  if (!gtk_widget_get_visible(popup)) return;
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(gtk_bin_get_child(GTK_BIN(popup)));
  GtkPolicyType across = GTK_POLICY_NEVER;
  GtkPolicyType down = GTK_POLICY_NEVER;
  gtk_scrolled_window_get_policy(scrolled, &across, &down);
  if (down == GTK_POLICY_AUTOMATIC) return;  // fitted already

  GtkWidget* combo = GTK_WIDGET(data);
  GtkAllocation box{};
  gtk_widget_get_allocation(combo, &box);
  GdkWindow* surface = gtk_widget_get_window(combo);
  int boxX = 0;
  int boxY = 0;
  gdk_window_get_root_coords(surface, box.x, box.y, &boxX, &boxY);

  // Every item's height: measured without a vertical scroll bar.
  gtk_scrolled_window_set_policy(scrolled, across, GTK_POLICY_NEVER);
  int full = 0;
  gtk_widget_get_preferred_height(popup, &full, nullptr);
  // As on the original platform: the reach counts from the box's top, and
  // the list keeps at least the box's own height (about one item).
  const int reach = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(combo), kReach));
  int height = std::min(full, std::max(reach - box.height, box.height));

  // Below the box where it fits, else above it; where neither side has room,
  // on the roomier side, cut to fit.
  GdkRectangle area{};
  gdk_monitor_get_workarea(
      gdk_display_get_monitor_at_window(gtk_widget_get_display(combo), surface), &area);
  const int roomBelow = area.y + area.height - (boxY + box.height);
  const int roomAbove = boxY - area.y;
  int y = boxY + box.height;
  if (height > roomBelow) {
    if (height <= roomAbove) {
      y = boxY - height;
    } else if (roomAbove > roomBelow) {
      height = roomAbove;
      y = area.y;
    } else {
      height = roomBelow;
    }
  }

  // As wide as GTK made it (the box's width at least), inside the screen.
  int width = 0;
  gtk_widget_get_size_request(popup, &width, nullptr);
  const int x = std::max(area.x, std::min(boxX, area.x + area.width - width));

  gtk_scrolled_window_set_policy(scrolled, across, GTK_POLICY_AUTOMATIC);  // scrolls past that
  gtk_widget_set_size_request(popup, width, height);
  gtk_window_move(GTK_WINDOW(popup), x, y);
}

// GTK builds the list's window when the combo box takes its style, and
// builds it afresh when the style changes.
void WatchList(GtkWidget* combo) {
  GtkWidget* popup = ListPopup(GTK_COMBO_BOX(combo));
  if (popup == nullptr || g_object_get_data(G_OBJECT(popup), kWatched) != nullptr) return;
  g_object_set_data(G_OBJECT(popup), kWatched, combo);
  // A scroll bar that shows whenever items are out of sight, as on the
  // original platform, not one that appears only while scrolling.
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(gtk_bin_get_child(GTK_BIN(popup))),
                                            FALSE);
  // Before GTK's own handler, which sends the size and place to the window
  // system.
  g_signal_connect(popup, "check-resize", G_CALLBACK(FitOpeningList), combo);
}

}  // namespace

wxChoice* NewDropDownList(wxWindow* parent, const ControlDefinition& definition) {
  wxArrayString items;
  for (std::string_view item : definition.items) items.Add(FromGbk(item));
  auto* list = new wxChoice(parent, wxID_ANY, wxPoint(definition.left, definition.top),
                            wxSize(definition.width, definition.height), items);
  GtkWidget* combo = list->GetHandle();
  // The text cell's own padding alone would make a 20 px box too short.
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
  for (GList* cell = cells; cell != nullptr; cell = cell->next) {
    gtk_cell_renderer_set_padding(GTK_CELL_RENDERER(cell->data), 0, 0);
  }
  g_list_free(cells);

  if (definition.dropDownHeight > 0) {  // 0: as far as GTK likes
    g_object_set_data(G_OBJECT(combo), kReach, GINT_TO_POINTER(definition.dropDownHeight));
    WatchList(combo);
    g_signal_connect_after(combo, "style-updated",
                           G_CALLBACK(+[](GtkWidget* updated, gpointer) { WatchList(updated); }),
                           nullptr);
  }
  return list;
}
