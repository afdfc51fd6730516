// SkinH_EL.dll: skins every GTK window of the process that loads it, those
// open and those opened later, with one style sheet for the whole screen.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "engine/skin_format.h"
#include "engine/skin_style.h"

namespace {

// Above the program's base style sheet (application priority, for the whole
// screen), so the skin's fonts and radii count over it. The program's own
// per-widget colours stay: the skin gives labels no colour (they inherit the
// window's only when they have none of their own), and it colours other
// controls through backgrounds, borders and their text.
constexpr guint kSkinPriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1;

// The skin in force; a later attach replaces it.
GtkCssProvider* attached = nullptr;

bool Attach(const unsigned char* data, std::int32_t length) {
  if (data == nullptr || length <= 0) return false;
  const auto skin = skin::ParseSkin(data, static_cast<std::size_t>(length));
  if (!skin) return false;
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return false;  // the toolkit has no display: nothing to skin

  const std::string sheet = skin::StyleSheet(*skin);
  GtkCssProvider* provider = gtk_css_provider_new();
  GError* error = nullptr;
  if (!gtk_css_provider_load_from_data(provider, sheet.c_str(), -1, &error) || error != nullptr) {
    g_clear_error(&error);
    g_object_unref(provider);
    return false;
  }
  if (attached != nullptr) {
    gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(attached));
    g_object_unref(attached);
  }
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), kSkinPriority);
  attached = provider;  // our reference keeps it for the life of the process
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
