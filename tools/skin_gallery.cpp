// varnelo-skin-gallery ENGINE OUT.png SKIN...: shows the program's update
// window, built by the desktop host from its definition, in every skin
// given (skin files, or folders whose .she files are taken in name order),
// and writes one picture of them all side by side, each under its number.
// ENGINE is the skin engine's file, loaded as the program loads it. Needs a
// display; tools/make-skin-gallery.sh provides one. The update window is
// chosen because every part of it is skinned; most of the main window is
// its browser pane, white whatever the skin.
#include <dlfcn.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "notice/update_window.h"
#include "host/desktop/base_style.h"
#include "host/desktop/window_builder.h"
#include "host/desktop/window_placement.h"
#include "tools/gallery_sheet.h"
#include "tools/window_paint.h"

namespace {

namespace fs = std::filesystem;

using AttachRes = std::int32_t (*)(const unsigned char*, std::int32_t, const char*, std::int32_t,
                                   std::int32_t, std::int32_t);

struct SkinFile {
  fs::path path;
  std::vector<unsigned char> bytes;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "varnelo-skin-gallery: %s\n", what.c_str());
  std::exit(1);
}

// The files named, folders expanded to their skins in name order.
std::vector<fs::path> SkinPaths(char** names, int count) {
  std::vector<fs::path> paths;
  for (int index = 0; index < count; ++index) {
    const fs::path named = names[index];
    std::error_code error;
    if (!fs::is_directory(named, error)) {
      paths.push_back(named);
      continue;
    }
    std::vector<fs::path> inside;
    for (const fs::directory_entry& entry : fs::directory_iterator(named, error)) {
      if (entry.path().extension() == ".she") inside.push_back(entry.path());
    }
    if (error) Fail("cannot list " + named.string() + ": " + error.message());
    std::ranges::sort(inside);
    paths.insert(paths.end(), inside.begin(), inside.end());
  }
  return paths;
}

std::vector<unsigned char> ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail("cannot read " + path.string());
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (file.bad()) Fail("cannot read " + path.string());
  // The engine takes a 32-bit length.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) Fail(path.string() + " is too large for a skin");
  return bytes;
}

// The skin's number, from a name like skin07.she; the whole name otherwise.
std::string CaptionOf(const fs::path& path) {
  const std::string stem = path.stem().string();
  std::size_t digits = stem.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(stem[digits - 1])) != 0) --digits;
  std::size_t first = digits;
  while (first + 1 < stem.size() && stem[first] == '0') ++first;
  return first < stem.size() ? stem.substr(first) : stem;
}

AttachRes LoadEngine(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) Fail("cannot load the skin engine: " + std::string(dlerror()));
  auto* attach = reinterpret_cast<AttachRes>(dlsym(library, "SkinH_AttachRes"));
  if (attach == nullptr) Fail(path + " has no SkinH_AttachRes");
  return attach;
}

// The window as it looks on the screen, without the window manager's frame.
gallery::Picture Capture(GtkWidget* window) {
  GdkWindow* surface = gtk_widget_get_window(window);
  return gallery::Picture(gdk_pixbuf_get_from_window(surface, 0, 0, gdk_window_get_width(surface),
                                                     gdk_window_get_height(surface)));
}

// The picture shows the window settled, with a caret that does not blink.
void StillPictures() {
  NoStyleTransitions();
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
}

// Framed, placed and sized as the desktop host shows it, and drawn whole.
bool Settled(const BuiltWindow& built) {
  GtkWidget* window = built.frame->GetHandle();
  const bool sized = RunToolkitUntil([window] {
    GdkWindow* surface = gtk_widget_get_window(window);
    if (surface == nullptr || !gtk_widget_get_mapped(window)) return false;
    GdkRectangle outer{};
    gdk_window_get_frame_extents(surface, &outer);
    return outer.width == UpdateWindow.width && outer.height == UpdateWindow.height;
  });
  return sized && Repainted(window);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: varnelo-skin-gallery ENGINE OUT.png SKIN-FILE-OR-FOLDER...\n");
    return 2;
  }
  const std::string enginePath = argv[1];
  const std::string output = argv[2];
  std::vector<SkinFile> skins;
  for (const fs::path& path : SkinPaths(argv + 3, argc - 3)) skins.push_back({path, ReadAll(path)});
  if (skins.empty()) Fail("no skins given");

  int toolkitArgc = 1;
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit()) Fail("the display cannot be opened");
  wxTheApp->SetExitOnFrameDelete(false);
  InstallBaseStyle();
  StillPictures();
  const AttachRes attach = LoadEngine(enginePath);

  BuiltWindow built = BuildWindow(UpdateWindow, false);
  if (built.frame == nullptr) Fail("the update window cannot be built");
  const wxSize outer(UpdateWindow.width, UpdateWindow.height);
  CentreOnPrimaryMonitor(built.frame, outer);
  KeepOuterSize(built.frame, outer);
  built.frame->Show();
  if (!Settled(built)) Fail("the update window was not shown whole at its size");

  GtkWidget* window = built.frame->GetHandle();
  std::vector<gallery::Tile> tiles;
  for (const SkinFile& skin : skins) {
    if (attach(skin.bytes.data(), static_cast<std::int32_t>(skin.bytes.size()), "", 0, 0, 0) == 0) {
      Fail("the engine refused " + skin.path.string());
    }
    if (!Repainted(window)) Fail("the window was not painted in " + skin.path.string());
    const gallery::Picture picture = Capture(window);
    gallery::Picture tile = picture ? gallery::TileOf(picture.get()) : nullptr;
    if (!tile) Fail("cannot take a picture of the window in " + skin.path.string());
    tiles.push_back({CaptionOf(skin.path), std::move(tile)});
  }
  std::error_code ignored;  // a folder that cannot be made shows as the file that cannot be written
  if (fs::path(output).has_parent_path()) fs::create_directories(fs::path(output).parent_path(), ignored);
  if (const std::string failure = gallery::WriteSheet(tiles, output); !failure.empty()) Fail(failure);
  std::printf("wrote %s: the update window in %zu skin%s\n", output.c_str(), tiles.size(),
              tiles.size() == 1 ? "" : "s");

  built.frame->Destroy();
  wxTheApp->Yield(true);
  wxEntryCleanup();
  return 0;
}
