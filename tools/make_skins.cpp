// varnelo-make-skins DIR: writes the program's 98 skins as DIR/skin01.she to
// DIR/skin98.she, in the engine's format. The files are kept in skin/catalogue;
// a test checks that they are what this makes.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/skin_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varnelo-make-skins DIR\n");
    return 2;
  }
  for (int number = 1; number <= skin::kCatalogueSize; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "skin%02d.she", number);
    const std::string path = std::string(argv[1]) + "/" + name;
    const std::vector<unsigned char> bytes = skin::WriteSkin(skin::CatalogueSkin(number));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      std::fprintf(stderr, "varnelo-make-skins: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  std::printf("wrote %d skins to %s\n", skin::kCatalogueSize, argv[1]);
  return 0;
}
