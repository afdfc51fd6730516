// SkinH_EL.dll: skins every GTK window of the process that loads it, those
// open and those opened later, through style sheets for the whole screen.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "engine/skin_format.h"
#include "engine/skin_style.h"

namespace {

// Two sheets for the whole screen. The colours at application priority, that
// of the program's base style sheet, which sets none: the toolkit gives a
// widget's own style providers precedence over the screen's of the same
// priority, and wxWidgets gives a control the colours the program sets
// through one of those at that priority, so the program's own colours stay.
// The font and radii just above, so that they count over the base sheet's
// sizes; the program's one-line borders sit at that priority on their own
// widgets, and stay too.
constexpr guint kColourPriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION;
constexpr guint kShapePriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1;

struct Sheets {
  GtkCssProvider* colours = nullptr;
  GtkCssProvider* shapes = nullptr;
};

// The skin in force; a later attach replaces it.
Sheets attached;

GtkCssProvider* Load(const std::string& sheet) {
  GtkCssProvider* provider = gtk_css_provider_new();
  GError* error = nullptr;
  if (!gtk_css_provider_load_from_data(provider, sheet.c_str(), -1, &error) || error != nullptr) {
    g_clear_error(&error);
    g_object_unref(provider);
    return nullptr;
  }
  return provider;
}

void Replace(GdkScreen* screen, GtkCssProvider*& slot, GtkCssProvider* provider, guint priority) {
  if (slot != nullptr) {
    gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(slot));
    g_object_unref(slot);
  }
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), priority);
  slot = provider;  // our reference keeps it for the life of the process
}

bool Attach(const unsigned char* data, std::int32_t length) {
  if (data == nullptr || length <= 0) return false;
  const auto skin = skin::ParseSkin(data, static_cast<std::size_t>(length));
  if (!skin) return false;
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return false;  // the toolkit has no display: nothing to skin

  GtkCssProvider* colours = Load(skin::ColourSheet(*skin));
  GtkCssProvider* shapes = Load(skin::ShapeSheet(*skin));
  if (colours == nullptr || shapes == nullptr) {
    if (colours != nullptr) g_object_unref(colours);
    if (shapes != nullptr) g_object_unref(shapes);
    return false;
  }
  Replace(screen, attached.colours, colours, kColourPriority);
  Replace(screen, attached.shapes, shapes, kShapePriority);
  return true;
}

}  // namespace

// Called on the toolkit's thread, as the program calls everything. `text`
// and the three integers are reserved: the program passes "" and zeros.
//
// The program calls this as a Windows "stdcall" function: the callee removes
// its arguments. A 32-bit x86 build would have to say so here, with
// __attribute__((stdcall)) (__stdcall), or the caller's stack would be
// unbalanced after each call. On x86-64 there is one calling convention, so
// no attribute is needed and no unbalanced-stack check can fire.
extern "C" __attribute__((visibility("default"))) std::int32_t SkinH_AttachRes(
    const unsigned char* data, std::int32_t length, const char* text, std::int32_t a,
    std::int32_t b, std::int32_t c) {
  (void)text, (void)a, (void)b, (void)c;
  try {
    return Attach(data, length) ? 1 : 0;
  } catch (...) {
    return 0;  // nothing may leave a C function: out of memory means no skin
  }
}
