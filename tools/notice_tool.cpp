// varnelo-notice VERSION ADDRESS FILE: writes the notice document that the
// program reads at start, in GBK, from a version and a download address given
// in UTF-8, then reads the file back the way the program does and prints what
// it will find there. Refuses what GBK cannot hold and what would hide a
// marker, so that a published notice cannot mean something else than meant.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/text_routines.h"
#include "notice/download_address.h"
#include "notice/notice.h"
#include "notice/text_between.h"

namespace {

// Whole or nothing: an input with a character the target cannot hold gives none.
std::optional<std::string> Convert(const std::string& text, const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(converter, &in, &inLeft, &next, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "varnelo-notice: %s\n", why.c_str());
  return 1;
}

// A field must not hold a marker, as the program finds them: on character
// boundaries, letters in any case. Nor a NUL, which ends the document for it.
std::optional<std::string> MarkerIn(const Text& field) {
  for (const Text* marker : {&VersionStartMarker, &VersionEndMarker, &AddressEndMarker}) {
    if (SearchText(field, *marker, std::nullopt, true) != -1) {
      return Convert(std::string(marker->View()), "GBK", "UTF-8").value_or("a marker");
    }
  }
  return std::nullopt;
}

std::string Shown(const Text& gbk) {
  return Convert(std::string(gbk.View()), "GBK", "UTF-8").value_or("(not GBK)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: varnelo-notice VERSION ADDRESS FILE\n"
                 "Writes the notice document for the program to FILE, in GBK.\n");
    return 2;
  }
  const std::string names[] = {"version", "download address"};
  Text fields[2];
  for (int i = 0; i < 2; ++i) {
    const std::optional<std::string> gbk = Convert(argv[i + 1], "UTF-8", "GBK");
    if (!gbk) return Refuse("the " + names[i] + " holds characters that GBK cannot hold");
    fields[i] = Text(*gbk);
    if (const std::optional<std::string> marker = MarkerIn(fields[i])) {
      return Refuse("the " + names[i] + " holds the marker " + *marker);
    }
  }
  if (fields[0].IsEmpty()) return Refuse("the version is empty: the program would find none");

  const Text document = JoinTexts(VersionStartMarker, fields[0], VersionEndMarker, fields[1],
                                  AddressEndMarker, "\r\n"_t);
  {
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file.write(document.CString(), document.Length());
    if (!file.flush()) return Refuse(std::string("cannot write ") + argv[3]);
  }

  // What the program will read: the file's bytes, cut as the program cuts them.
  std::ifstream file(argv[3], std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(file)), {});
  const Text read = TextFromBytes(Bytes(stored));
  Text start = VersionStartMarker;
  Text end = VersionEndMarker;
  Text addressEnd = AddressEndMarker;
  const Text version = TextBetween(read, start, end);
  end = VersionEndMarker;
  const Text address = TextBetween(read, end, addressEnd);
  std::printf("wrote %s\nthe program reads:\n  version: %s%s\n  download address: %s%s\n",
              argv[3], Shown(version).c_str(),
              CompareTexts(version, CurrentVersion) == 0 ? " (this build's own: it starts)"
                                                         : " (not this build's: it asks to update)",
              Shown(address).c_str(),
              IsSafeDownloadAddress(address)
                  ? ""
                  : " (shown, but never opened: not an http or https address without blanks)");
  if (CompareTexts(version, fields[0]) != 0 || CompareTexts(address, fields[1]) != 0) {
    return Refuse("the written file does not read back as given");
  }
  return 0;
}
