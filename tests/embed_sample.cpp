// Writes the embedding test's data files: every byte value upwards, then
// downwards (so NULs stand first, inside and last), and an empty file.
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ofstream sample(argv[1], std::ios::binary | std::ios::trunc);
  for (int value = 0; value < 256; ++value) sample.put(static_cast<char>(value));
  for (int value = 255; value >= 0; --value) sample.put(static_cast<char>(value));
  std::ofstream empty(argv[2], std::ios::binary | std::ios::trunc);
  return sample && empty ? 0 : 1;
}
