// The skin gallery tool on a real screen: its picture holds the update window
// once per skin given, each tile in the colours of its own skin; and it
// writes no picture when it cannot show every skin.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "notice/update_window.h"
#include "engine/skin_format.h"
#include "tools/gallery_layout.h"

namespace skin {
// Colours in failure messages as numbers.
void PrintTo(const Rgb& c, std::ostream* out) {
  *out << "rgb(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ")";
}
}  // namespace skin

namespace {

namespace fs = std::filesystem;

std::string tool, engine, screenshots;
std::string otherLibrary;  // a library without the engine's entry point
fs::path catalogue;

// The tool's exit code.
int RunGallery(const std::vector<std::string>& arguments) {
  std::string command = "'" + tool + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path SkinFile(int number) {
  const std::string name = (number < 10 ? "skin0" : "skin") + std::to_string(number) + ".she";
  return catalogue / name;
}

std::vector<unsigned char> ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

skin::Skin CatalogueSkin(int number) {
  const std::vector<unsigned char> bytes = ReadAll(SkinFile(number));
  const auto parsed = skin::ParseSkin(bytes.data(), bytes.size());
  return parsed.value_or(skin::Skin{});
}

const ControlDefinition& Control(std::string_view name) {
  for (const ControlDefinition& control : UpdateWindow.controls) {
    if (control.name == name) return control;
  }
  throw std::logic_error("UpdateWindow has no such control");
}

class Sheet {
 public:
  explicit Sheet(const std::string& path) : pixels_(gdk_pixbuf_new_from_file(path.c_str(), nullptr)) {}
  ~Sheet() {
    if (pixels_ != nullptr) g_object_unref(pixels_);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  bool Loaded() const { return pixels_ != nullptr; }
  int Width() const { return gdk_pixbuf_get_width(pixels_); }
  int Height() const { return gdk_pixbuf_get_height(pixels_); }
  skin::Rgb At(int x, int y) const {
    const guchar* p = gdk_pixbuf_get_pixels(pixels_) + y * gdk_pixbuf_get_rowstride(pixels_) +
                      x * gdk_pixbuf_get_n_channels(pixels_);
    return {p[0], p[1], p[2]};
  }

 private:
  GdkPixbuf* pixels_;
};

// Where a point of the window lands in tile `index`: the window is shown
// kTileWidth wide.
skin::Rgb InTile(const Sheet& sheet, int index, int tileHeight, int x, int y) {
  const double scale = double(gallery::kTileWidth) / UpdateWindow.width;
  const gallery::Place tile = gallery::TilePlace(index, tileHeight);
  return sheet.At(tile.left + int(x * scale), tile.top + int(y * scale));
}

// Scaling a flat area down keeps its colour to within rounding.
bool Near(const skin::Rgb& a, const skin::Rgb& b) {
  return std::abs(a.red - b.red) <= 1 && std::abs(a.green - b.green) <= 1 &&
         std::abs(a.blue - b.blue) <= 1;
}

TEST(SkinGallery, EachTileShowsTheWindowInItsOwnSkin) {
  // A pale, a deep and a middling skin of three hues.
  const int numbers[] = {4, 33, 80};
  const std::string output = screenshots + "/skin_gallery.png";
  fs::remove(output);
  std::vector<std::string> arguments{engine, output};
  for (int number : numbers) arguments.push_back(SkinFile(number).string());
  ASSERT_EQ(RunGallery(arguments), 0);

  const Sheet sheet(output);
  ASSERT_TRUE(sheet.Loaded());
  const int tileHeight = sheet.Height() - 2 * gallery::kGap - gallery::kCaptionHeight;
  const gallery::Size expected = gallery::SheetSize(3, tileHeight);
  EXPECT_EQ(sheet.Width(), expected.width);
  EXPECT_EQ(sheet.Height(), expected.height);
  // The window's client area, short of its frame and title, but down to
  // below its button.
  const ControlDefinition& button = Control("按钮1");
  EXPECT_GE(tileHeight, gallery::TileHeight(UpdateWindow.width, button.top + button.height));
  EXPECT_LT(tileHeight, gallery::TileHeight(UpdateWindow.width, UpdateWindow.height));

  // The window's own background left of the button, below the address's
  // label; the button's face left of its text.
  const ControlDefinition& label = Control("透明标签2");
  const int backgroundX = label.left + 8, backgroundY = button.top + button.height / 2;
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE("skin " + std::to_string(numbers[index]));
    const skin::Skin shown = CatalogueSkin(numbers[index]);
    const skin::Rgb background = InTile(sheet, index, tileHeight, backgroundX, backgroundY);
    const skin::Rgb buttonFace =
        InTile(sheet, index, tileHeight, button.left + 8, button.top + button.height / 2);
    EXPECT_PRED2(Near, background, shown[skin::Role::WindowBackground]);
    EXPECT_PRED2(Near, buttonFace, shown[skin::Role::ButtonNormal]);
    for (int other = 0; other < index; ++other) {
      EXPECT_NE(background, InTile(sheet, other, tileHeight, backgroundX, backgroundY));
    }
  }
}

TEST(SkinGallery, WritesNoPictureOfWhatItCannotShow) {
  const fs::path folder = fs::path(screenshots) / "skin_gallery_refusals";
  fs::remove_all(folder);
  fs::create_directories(folder / "empty");
  std::vector<unsigned char> cut = ReadAll(SkinFile(1));
  cut.pop_back();
  std::ofstream(folder / "cut.she", std::ios::binary)
      .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  const std::string good = SkinFile(1).string();
  const std::string output = (folder / "gallery.png").string();

  const struct {
    const char* what;
    std::vector<std::string> arguments;
  } cases[] = {
      {"a damaged skin among good ones", {engine, output, good, (folder / "cut.she").string()}},
      {"a skin file that is not there", {engine, output, (folder / "none.she").string()}},
      {"a folder without skins", {engine, output, (folder / "empty").string()}},
      {"no engine", {(folder / "SkinH_EL.dll").string(), output, good}},
      {"an engine without the entry point", {otherLibrary, output, good}},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.what);
    EXPECT_EQ(RunGallery(refused.arguments), 1);
    EXPECT_FALSE(fs::exists(output));
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 6) return 2;
  tool = argv[1];
  engine = argv[2];
  otherLibrary = argv[3];
  catalogue = argv[4];
  screenshots = argv[5];
  return RUN_ALL_TESTS();
}
