// The desktop host's windows on a real screen: every visible control is
// allocated exactly the rectangle its definition gives, and fits in it:
// GTK's theme wants none of them larger; and a font's character height is
// the height its characters are drawn at.
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "help/help_window.h"
#include "host/desktop/base_style.h"
#include "host/desktop/window_builder.h"
#include "host/desktop/window_placement.h"
#include "notice/update_window.h"
#include "tests/window/screen_test.h"

namespace {

std::string screenshots;  // where the tests keep pictures of what they checked

void KeepScreenshot(const std::string& name) { ::KeepScreenshot(screenshots, name); }

// Runs the toolkit for a while: long enough for a window to be painted.
void Settle() {
  for (wxStopWatch clock; clock.Time() < 1500;) {
    wxTheApp->Yield(true);
    wxMilliSleep(20);
  }
}

GtkAllocation AllocationOf(wxWindow* control) {
  GtkAllocation allocation{};
  gtk_widget_get_allocation(control->GetHandle(), &allocation);
  return allocation;
}

// Runs the toolkit until every visible control has been laid out.
bool LaidOut(const WindowDefinition& definition, const BuiltWindow& built) {
  wxStopWatch clock;
  while (clock.Time() < 10000) {
    wxTheApp->Yield(true);
    bool all = true;
    for (const ControlDefinition& control : definition.controls) {
      if (!control.visible) continue;
      all = all && AllocationOf(built.controls.at(std::string(control.name))).width > 1;
    }
    if (all) return true;
    wxMilliSleep(20);
  }
  return false;
}

// A control's pixels as the screen shows them.
class Picture {
 public:
  explicit Picture(wxWindow* control) {
    const GtkAllocation area = AllocationOf(control);
    pixels_ = gdk_pixbuf_get_from_window(gtk_widget_get_window(control->GetHandle()), area.x,
                                         area.y, area.width, area.height);
  }
  ~Picture() {
    if (pixels_ != nullptr) g_object_unref(pixels_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return pixels_ == nullptr ? 0 : gdk_pixbuf_get_width(pixels_); }
  int Height() const { return pixels_ == nullptr ? 0 : gdk_pixbuf_get_height(pixels_); }
  Rgb At(int x, int y) const {
    const guchar* pixel = gdk_pixbuf_get_pixels(pixels_) + y * gdk_pixbuf_get_rowstride(pixels_) +
                          x * gdk_pixbuf_get_n_channels(pixels_);
    return Rgb{pixel[0], pixel[1], pixel[2]};
  }
  void Keep(const std::string& name) const {
    if (pixels_ == nullptr || screenshots.empty()) return;
    std::filesystem::create_directories(screenshots);
    gdk_pixbuf_save(pixels_, (screenshots + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
  }

 private:
  GdkPixbuf* pixels_ = nullptr;
};

// How far apart two colours are: the largest difference of a component.
int Apart(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                   std::abs(a.blue - b.blue)});
}

// An edit box with a line border: its outermost pixels are the line's
// colour and those just inside are its background, all the way round.
void ExpectSingleLineBorder(wxWindow* box, const ControlDefinition& control,
                            const std::string& screenshot) {
  const Picture picture(box);
  ASSERT_EQ(picture.Width(), control.width);
  ASSERT_EQ(picture.Height(), control.height);
  picture.Keep(screenshot);
  const int w = control.width, h = control.height;
  int offLine = 0, offInside = 0;
  for (int x = 0; x < w; ++x) {
    offLine += Apart(picture.At(x, 0), *control.lineBorder) > 16;
    offLine += Apart(picture.At(x, h - 1), *control.lineBorder) > 16;
    if (x > 0 && x < w - 1) {
      offInside += Apart(picture.At(x, 1), *control.backgroundColour) > 16;
      offInside += Apart(picture.At(x, h - 2), *control.backgroundColour) > 16;
    }
  }
  for (int y = 1; y < h - 1; ++y) {
    offLine += Apart(picture.At(0, y), *control.lineBorder) > 16;
    offLine += Apart(picture.At(w - 1, y), *control.lineBorder) > 16;
    if (y > 1 && y < h - 2) {
      offInside += Apart(picture.At(1, y), *control.backgroundColour) > 16;
      offInside += Apart(picture.At(w - 2, y), *control.backgroundColour) > 16;
    }
  }
  EXPECT_EQ(offLine, 0) << control.name << ": pixels of the border off its colour";
  EXPECT_EQ(offInside, 0) << control.name << ": pixels inside the border off the background";
}

void ExpectEveryControlInItsRectangle(const WindowDefinition& definition,
                                      const std::string& screenshot) {
  BuiltWindow built = BuildWindow(definition, false);
  ASSERT_NE(built.frame, nullptr);
  CentreOnPrimaryMonitor(built.frame, wxSize(definition.width, definition.height));
  built.frame->Show();
  ASSERT_TRUE(LaidOut(definition, built));
  for (const ControlDefinition& control : definition.controls) {
    wxWindow* widget = built.controls.at(std::string(control.name));
    EXPECT_EQ(widget->IsShown(), control.visible);
    if (!control.visible) continue;
    const GtkAllocation got = AllocationOf(widget);
    EXPECT_EQ(got.x, control.left) << control.name;
    EXPECT_EQ(got.y, control.top) << control.name;
    EXPECT_EQ(got.width, control.width) << control.name;
    EXPECT_EQ(got.height, control.height) << control.name;
    // GTK allocates what it is told, but a control whose minimum size is
    // larger than its rectangle draws cut off or overlapping its neighbours.
    // A label's text is the definition's own and may run past its width, as
    // it is cut on the original platform; its height must still fit.
    // A wrapped label breaks its text at its width: its height is the one
    // its text needs at that width.
    GtkRequisition minimum{};
    gtk_widget_get_preferred_size(widget->GetHandle(), &minimum, nullptr);
    if (control.wordWrap) {
      gtk_widget_get_preferred_height_for_width(widget->GetHandle(), control.width, &minimum.height,
                                                nullptr);
    }
    if (control.kind != ControlKind::TransparentLabel) {
      EXPECT_LE(minimum.width, control.width) << control.name;
    }
    EXPECT_LE(minimum.height, control.height) << control.name;
  }
  Settle();  // painted, not just laid out
  KeepScreenshot(screenshot);
  for (const ControlDefinition& control : definition.controls) {
    if (control.visible && control.lineBorder) {
      ExpectSingleLineBorder(built.controls.at(std::string(control.name)), control,
                             screenshot + "_border");
    }
  }
  built.frame->Destroy();
  wxTheApp->Yield(true);
}

TEST(DesktopLayout, MainWindowControlsFitTheirRectangles) {
  ExpectEveryControlInItsRectangle(MainWindow, "layout_main_window");
}

TEST(DesktopLayout, UpdateWindowControlsFitTheirRectanglesAndItsAddressBoxHasALineBorder) {
  ExpectEveryControlInItsRectangle(UpdateWindow, "layout_update_window");
}

// Eight controls, six of them placed in the group box.
TEST(DesktopLayout, HelpWindowControlsFitTheirRectangles) {
  ExpectEveryControlInItsRectangle(HelpWindow, "layout_help_window");
}

// The rows a picture holds ink in: pixels well apart from the colour of its
// top left corner, which the text does not reach.
struct InkRows {
  int first = -1;
  int last = -1;
  int Height() const { return first < 0 ? 0 : last - first + 1; }
  friend bool operator==(const InkRows&, const InkRows&) = default;
};

InkRows InkRowsOf(const Picture& picture) {
  InkRows rows;
  if (picture.Height() == 0) return rows;
  const Rgb background = picture.At(0, 0);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (Apart(picture.At(x, y), background) > 96) {  // half-covered edge pixels and darker
        if (rows.first < 0) rows.first = y;
        rows.last = y;
        break;
      }
    }
  }
  return rows;
}

constexpr Rgb kInk{0, 0, 0};
const std::array<ControlDefinition, 2> kGlyphs{{
    {.kind = ControlKind::TransparentLabel, .name = "字高21", .left = 10, .top = 10, .width = 40,
     .height = 40, .text = "国", .textColour = kInk, .font = {.characterHeight = 21}},
    {.kind = ControlKind::TransparentLabel, .name = "字高14", .left = 60, .top = 10, .width = 40,
     .height = 40, .text = "国", .textColour = kInk, .font = {.characterHeight = 14}},
}};
const WindowDefinition kGlyphWindow{.caption = "Glyphs", .width = 160, .height = 100,
                                    .controls = kGlyphs};

// The character height is the em: a Chinese ideograph's ink fills most of
// it. In CJK fonts the ideographs' design box is 0.85 to 0.9 of the em (国 in
// WenQuanYi Micro Hei: 87 rows at 100 px); where its edges fall on the pixel
// grid adds a row or drops a faint one. So the ink spans from 0.8 of the
// height less a row up to the height. Taking the whole line (ascent plus
// descent) for the height draws 21 with 14 rows, 14 with 9; taking the
// pixels for points, 25 and 17.
TEST(DesktopLayout, CharacterHeightIsTheEmHeightOfTheDrawnCharacters) {
  BuiltWindow built = BuildWindow(kGlyphWindow, false);
  ASSERT_NE(built.frame, nullptr);
  CentreOnPrimaryMonitor(built.frame, wxSize(kGlyphWindow.width, kGlyphWindow.height));
  built.frame->Show();
  ASSERT_TRUE(LaidOut(kGlyphWindow, built));
  wxWindow* tall = built.controls.at("字高21");
  wxWindow* small = built.controls.at("字高14");
  // Painted: both show ink, the same twice running.
  InkRows ink21, ink14, before21, before14;
  bool painted = false;
  for (wxStopWatch clock; !painted && clock.Time() < 10000;) {
    wxTheApp->Yield(true);
    wxMilliSleep(50);
    before21 = ink21;
    before14 = ink14;
    ink21 = InkRowsOf(Picture(tall));
    ink14 = InkRowsOf(Picture(small));
    painted = ink21.Height() > 0 && ink14.Height() > 0 && ink21 == before21 && ink14 == before14;
  }
  ASSERT_TRUE(painted);
  Picture(tall).Keep("glyph_height_21");
  Picture(small).Keep("glyph_height_14");
  KeepScreenshot("glyph_heights");
  built.frame->Destroy();
  wxTheApp->Yield(true);

  for (const auto& [height, ink] : {std::pair{21, ink21}, std::pair{14, ink14}}) {
    EXPECT_GE(ink.Height(), 0.8 * height - 1) << "character height " << height;
    EXPECT_LE(ink.Height(), height) << "character height " << height;
  }
  // And in proportion: 21 is half as tall again as 14, give or take a row
  // at either end of each.
  EXPECT_GE(ink21.Height(), ink14.Height() + 5);
  const double ratio = double(ink21.Height()) / ink14.Height();
  EXPECT_GT(ratio, 1.3);
  EXPECT_LT(ratio, 1.75);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) screenshots = argv[1];
  if (!StartToolkit(argv)) return 2;
  InstallBaseStyle();
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return result;
}
