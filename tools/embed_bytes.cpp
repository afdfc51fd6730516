// Build step: turns a data file into a C++ source that defines it as a Bytes
// constant. Usage: varnelo-embed-bytes SYMBOL INPUT OUTPUT
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: varnelo-embed-bytes SYMBOL INPUT OUTPUT\n";
    return 2;
  }
  const std::string symbol = argv[1];
  const bool identifier =
      !symbol.empty() && !std::isdigit(static_cast<unsigned char>(symbol[0])) &&
      std::all_of(symbol.begin(), symbol.end(),
                  [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  if (!identifier) {
    std::cerr << "varnelo-embed-bytes: \"" << symbol << "\" is not a C++ name\n";
    return 2;
  }
  std::ifstream input(argv[2], std::ios::binary);
  if (!input) {
    std::cerr << "varnelo-embed-bytes: cannot read " << argv[2] << "\n";
    return 1;
  }
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(input),
                                        std::istreambuf_iterator<char>()};
  if (input.bad()) {
    std::cerr << "varnelo-embed-bytes: reading " << argv[2] << " failed\n";
    return 1;
  }

  std::string source;
  source.reserve(data.size() * 5 + 512);
  source += "// Made by varnelo-embed-bytes from ";
  source += argv[2];
  source += "; the build remakes it when that file changes.\n";
  source += "#include \"core/text.h\"\n\nnamespace {\n";
  // An array cannot be empty: an empty file keeps one unused byte.
  source += "const unsigned char kData[] = {";
  char number[8];
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i % 20 == 0) source += "\n";
    std::snprintf(number, sizeof number, "%u,", data[i]);
    source += number;
  }
  if (data.empty()) source += "0";
  source += "\n};\n}  // namespace\n\n";
  source += "extern const Bytes " + symbol + ";\n";
  source += "const Bytes " + symbol + " = Bytes::Constant(kData, " + std::to_string(data.size()) +
            ");\n";

  // Written whole or not at all, so a failed run leaves no half source behind.
  const std::string output = argv[3];
  const std::string partial = output + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << source;
    if (!file.flush()) {
      std::cerr << "varnelo-embed-bytes: cannot write " << partial << "\n";
      return 1;
    }
  }
  if (std::rename(partial.c_str(), output.c_str()) != 0) {
    std::cerr << "varnelo-embed-bytes: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
