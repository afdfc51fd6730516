#include "host/desktop/base_style.h"

#include <gtk/gtk.h>

void InstallBaseStyle() {
  // The definitions were laid out for a 9-point interface font and controls
  // without GTK's generous minimum sizes; without this an entry wants about
  // 34 px of height and a narrow list loses its text.
  static const char kCss[] =
      "* { font-size: 9pt; }\n"
      "entry { min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
      "button { min-height: 0; min-width: 0; padding: 0 2px; }\n"
      "combobox button.combo { min-height: 0; min-width: 0; padding: 0 1px 0 3px; }\n"
      // The list's arrow at 16 px, a size the theme has as a bitmap, shrunk
      // to 7 px in a 10 px box: at 10 px GTK loads the SVG renderer (some
      // 7 MB) for this one icon.
      "combobox arrow { min-width: 16px; min-height: 16px; margin: -3px;"
      " -gtk-icon-transform: scale(0.4375); }\n"
      "combobox cellview { min-width: 0; }\n"
      // A drop-down list opens as a list below its box, as wide as the box,
      // as on the original platform; GTK's default is a menu over the box.
      "combobox { -GtkComboBox-appears-as-list: true; }\n"
      // A scroll bar's arrows: square buttons as wide as the bar.
      "button.scroll-arrow { padding: 0; border-width: 0; min-width: 0; min-height: 16px; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  // A click in a scroll bar's track moves it by a page, not to the click.
  g_object_set(gtk_settings_get_default(), "gtk-primary-button-warps-slider", FALSE, nullptr);
}
