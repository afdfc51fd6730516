// Our skin engine on a real screen: SkinH_EL.dll, loaded by its path as the
// program loads it, restyles the controls of windows the desktop host built,
// leaves the colours the program gave its controls, and refuses a damaged
// skin without changing anything.
#include <dlfcn.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/skin_format.h"
#include "engine/skin_style.h"
#include "host/desktop/base_style.h"
#include "host/desktop/window_builder.h"
#include "tests/window/screen_test.h"
#include "tools/window_paint.h"

// Colours in failure messages as numbers.
void PrintTo(const Rgb& c, std::ostream* out) {
  *out << "rgb(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ")";
}

namespace {

std::string enginePath;
std::string screenshots;

using AttachRes = std::int32_t (*)(const unsigned char*, std::int32_t, const char*, std::int32_t,
                                   std::int32_t, std::int32_t);

AttachRes Engine() {
  static void* library = dlopen(enginePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<AttachRes>(dlsym(library, "SkinH_AttachRes"));
}

std::int32_t Attach(const std::vector<unsigned char>& bytes) {
  return Engine()(bytes.data(), static_cast<std::int32_t>(bytes.size()), "", 0, 0, 0);
}

// A skin whose every colour is distinct, each component derived from `seed`.
skin::Skin SkinFrom(std::uint8_t seed) {
  skin::Skin made;
  for (std::size_t index = 0; index < skin::kRoleCount; ++index) {
    const auto n = static_cast<std::uint8_t>(index * 7);
    made.colours[index] = {static_cast<std::uint8_t>(seed + n), static_cast<std::uint8_t>(255 - seed - n),
                           static_cast<std::uint8_t>(seed / 2 + n)};
  }
  return made;
}

constexpr Rgb kRed{200, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr std::string_view kItems[] = {"One", "Two"};
constexpr ControlDefinition kControls[] = {
    {.kind = ControlKind::DropDownList, .name = "组合框1", .left = 200, .top = 80, .width = 100,
     .height = 24, .items = kItems, .dropDownHeight = 100},
    {.kind = ControlKind::VerticalScrollBar, .name = "滚动条1", .left = 320, .top = 10, .width = 16,
     .height = 150},
    {.kind = ControlKind::PushButton, .name = "按钮1", .left = 10, .top = 10, .width = 120, .height = 40,
     .text = "Play"},
    {.kind = ControlKind::PushButton, .name = "按钮2", .left = 200, .top = 120, .width = 100, .height = 40,
     .text = "Off"},
    {.kind = ControlKind::EditBox, .name = "编辑框1", .left = 10, .top = 60, .width = 160, .height = 30},
    // As the program's own boxes: colours and a line border of their own.
    {.kind = ControlKind::EditBox, .name = "编辑框2", .left = 10, .top = 100, .width = 160, .height = 30,
     .textColour = kBlack, .backgroundColour = kWhite, .lineBorder = kBlack},
    {.kind = ControlKind::TransparentLabel, .name = "标签1", .left = 200, .top = 10, .width = 120,
     .height = 24, .text = "Coloured", .textColour = kRed},
    {.kind = ControlKind::TransparentLabel, .name = "标签2", .left = 200, .top = 40, .width = 120,
     .height = 24, .text = "Plain"},
};
constexpr WindowDefinition kWindow{.caption = "SkinTest", .width = 360, .height = 220,
                                   .controls = kControls};

class SkinEngine : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Engine(), nullptr) << dlerror();
    built_ = BuildWindow(kWindow, false);
    ASSERT_NE(built_.frame, nullptr);
    built_.controls.at("按钮2")->Disable();
    built_.frame->Show();
    // Drawn once: every control has been laid out and painted.
    ASSERT_TRUE(RunToolkitUntil([this] { return Allocation("标签2").width > 1 && Repainted(); }));
  }
  void TearDown() override {
    if (built_.frame != nullptr) built_.frame->Destroy();
    wxTheApp->Yield(true);
  }

  GtkWidget* Widget(const char* name) const { return built_.controls.at(name)->GetHandle(); }
  GtkAllocation Allocation(const char* name) const {
    GtkAllocation allocation{};
    gtk_widget_get_allocation(Widget(name), &allocation);
    return allocation;
  }

  // The styles in force then are the ones on the screen.
  bool Repainted() { return ::Repainted(built_.frame->GetHandle()); }

  // A pixel of a control as the screen shows it; (x, y) inside the control.
  Rgb Pixel(const char* name, int x, int y) const {
    const GtkAllocation area = Allocation(name);
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gtk_widget_get_window(Widget(name)), area.x + x,
                                                   area.y + y, 1, 1);
    if (pixels == nullptr) return {1, 2, 3};
    const guchar* p = gdk_pixbuf_get_pixels(pixels);
    const Rgb colour{p[0], p[1], p[2]};
    g_object_unref(pixels);
    return colour;
  }

  // Away from text, the caret and rounded corners.
  Rgb ButtonFace() const { return Pixel("按钮1", 8, 20); }
  Rgb EntryFace(const char* name) const { return Pixel(name, 150, 15); }
  Rgb ComboFace() const { return Pixel("组合框1", 50, 12); }  // nothing chosen: no text
  Rgb ScrollTrough() const { return Pixel("滚动条1", 8, 124); }  // below the thumb, above the arrow

  Rgb TextColour(const char* name) const {
    GtkStyleContext* style = gtk_widget_get_style_context(Widget(name));
    GdkRGBA colour{};
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
    return Rgb{static_cast<std::uint8_t>(colour.red * 255 + 0.5),
               static_cast<std::uint8_t>(colour.green * 255 + 0.5),
               static_cast<std::uint8_t>(colour.blue * 255 + 0.5)};
  }

  // The background of the drop-down list's items, in force even while it is
  // closed.
  Rgb ListBackground() const {
    AtkObject* accessible = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(Widget("组合框1")));
    if (!GTK_IS_ACCESSIBLE(accessible)) return {1, 2, 3};
    GtkWidget* items = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
    if (items == nullptr) return {1, 2, 3};
    GtkStyleContext* style = gtk_widget_get_style_context(items);
    GdkRGBA* colour = nullptr;
    gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_BACKGROUND_COLOR,
                          &colour, nullptr);
    const Rgb result{static_cast<std::uint8_t>(colour->red * 255 + 0.5),
                     static_cast<std::uint8_t>(colour->green * 255 + 0.5),
                     static_cast<std::uint8_t>(colour->blue * 255 + 0.5)};
    gdk_rgba_free(colour);
    return result;
  }

  int Radius(const char* name) const {
    GtkStyleContext* style = gtk_widget_get_style_context(Widget(name));
    int radius = -1;
    gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_BORDER_RADIUS,
                          &radius, nullptr);
    return radius;
  }

  // The font of the button's text, as "Family Size".
  std::string ButtonFont() const {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(Widget("按钮1")));
    if (label == nullptr) return "no label";
    GtkStyleContext* style = gtk_widget_get_style_context(label);
    PangoFontDescription* font = nullptr;
    gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT, &font,
                          nullptr);
    char* text = pango_font_description_to_string(font);
    std::string result = text;
    g_free(text);
    pango_font_description_free(font);
    return result;
  }

  BuiltWindow built_;
};

Rgb Of(const skin::Skin& from, skin::Role role) {
  const skin::Rgb c = from[role];
  return Rgb{c.red, c.green, c.blue};
}

TEST_F(SkinEngine, SkinColoursControlsAndLeavesTheProgramsOwnColours) {
  skin::Skin first = SkinFrom(40);
  first.cornerRadius = 9;
  first.font = skin::Font{"DejaVu Sans", 105};
  ASSERT_NE(Attach(skin::WriteSkin(first)), 0);
  EXPECT_TRUE(RunToolkitUntil([&] { return ButtonFace() == Of(first, skin::Role::ButtonNormal); }));
  EXPECT_EQ(ButtonFace(), Of(first, skin::Role::ButtonNormal));
  EXPECT_EQ(Pixel("按钮2", 8, 20), Of(first, skin::Role::ButtonDisabled));
  EXPECT_EQ(EntryFace("编辑框1"), Of(first, skin::Role::EntryBackground));
  EXPECT_EQ(ComboFace(), Of(first, skin::Role::ComboBackground));
  EXPECT_EQ(ListBackground(), Of(first, skin::Role::ComboListBackground));
  EXPECT_EQ(ScrollTrough(), Of(first, skin::Role::ScrollTrough));
  EXPECT_EQ(TextColour("标签2"), Of(first, skin::Role::WindowText));
  // The font and the radius count over the program's base style sheet.
  EXPECT_EQ(Radius("按钮1"), 9);
  EXPECT_EQ(ButtonFont(), "DejaVu Sans 10.5");
  // What the program coloured itself stays so.
  EXPECT_EQ(EntryFace("编辑框2"), kWhite);
  EXPECT_EQ(TextColour("标签1"), kRed);
  KeepScreenshot(screenshots, "skin_engine");

  // A second skin takes the place of the first, whatever the first set.
  const skin::Skin second = SkinFrom(120);
  ASSERT_NE(Attach(skin::WriteSkin(second)), 0);
  EXPECT_TRUE(RunToolkitUntil([&] { return ButtonFace() == Of(second, skin::Role::ButtonNormal); }));
  EXPECT_EQ(EntryFace("编辑框1"), Of(second, skin::Role::EntryBackground));
  EXPECT_EQ(ComboFace(), Of(second, skin::Role::ComboBackground));
  EXPECT_EQ(ScrollTrough(), Of(second, skin::Role::ScrollTrough));
  EXPECT_EQ(TextColour("标签2"), Of(second, skin::Role::WindowText));
  EXPECT_EQ(TextColour("标签1"), kRed);
  EXPECT_NE(Radius("按钮1"), 9);
  EXPECT_NE(ButtonFont(), "DejaVu Sans 10.5");
  KeepScreenshot(screenshots, "skin_engine_second");
}

TEST_F(SkinEngine, DamagedSkinChangesNothing) {
  const skin::Skin inForce = SkinFrom(80);
  ASSERT_NE(Attach(skin::WriteSkin(inForce)), 0);
  ASSERT_TRUE(RunToolkitUntil([&] { return ButtonFace() == Of(inForce, skin::Role::ButtonNormal); }));

  // Each damaged from a skin of other colours, which would show if taken.
  const std::vector<unsigned char> other = skin::WriteSkin(SkinFrom(160));
  std::vector<unsigned char> wrongMagic = other;
  wrongMagic[1] = 'X';
  std::vector<unsigned char> overlong = other;
  overlong[12 + 2] = 0xFF;  // the first field's length, past the end
  EXPECT_EQ(Engine()(nullptr, 100, "", 0, 0, 0), 0);
  EXPECT_EQ(Engine()(other.data(), 0, "", 0, 0, 0), 0);
  EXPECT_EQ(Engine()(other.data(), -1, "", 0, 0, 0), 0);
  EXPECT_EQ(Engine()(other.data(), static_cast<std::int32_t>(other.size() - 1), "", 0, 0, 0), 0);
  EXPECT_EQ(Attach(wrongMagic), 0);
  EXPECT_EQ(Attach(overlong), 0);

  ASSERT_TRUE(Repainted());
  EXPECT_EQ(ButtonFace(), Of(inForce, skin::Role::ButtonNormal));
  EXPECT_EQ(EntryFace("编辑框1"), Of(inForce, skin::Role::EntryBackground));
  EXPECT_EQ(TextColour("标签2"), Of(inForce, skin::Role::WindowText));
}

TEST(SkinEngineLibrary, ExportsOnlyItsEntryPoint) {
  void* library = dlopen(enginePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "SkinH_AttachRes"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN4skin9ParseSkinEPKhm"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN4skin11ColourSheetB5cxx11ERKNS_4SkinE"), nullptr);
  dlclose(library);
}

// GTK takes every rule of the sheets: a rule it cannot read would be dropped
// silently and leave its controls unskinned.
TEST(SkinEngineLibrary, StyleSheetHasNoErrors) {
  skin::Skin full = SkinFrom(10);
  full.font = skin::Font{"DejaVu Sans", 95};
  full.cornerRadius = 3;
  GtkCssProvider* provider = gtk_css_provider_new();
  int errors = 0;
  g_signal_connect(provider, "parsing-error",
                   G_CALLBACK(+[](GtkCssProvider*, GtkCssSection*, GError* error, gpointer count) {
                     ADD_FAILURE() << error->message;
                     ++*static_cast<int*>(count);
                   }),
                   &errors);
  const std::string sheets = skin::ColourSheet(full) + skin::ShapeSheet(full);
  gtk_css_provider_load_from_data(provider, sheets.c_str(), -1, nullptr);
  EXPECT_EQ(errors, 0);
  g_object_unref(provider);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) return 2;
  enginePath = argv[1];
  if (argc > 2) screenshots = argv[2];
  if (!StartToolkit(argv)) return 2;
  InstallBaseStyle();
  // A frame painted after a change shows the change whole, and one painted
  // after a refused skin shows that nothing changed.
  NoStyleTransitions();
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
