// A library for the desktop host's DLL commands. Built more than once under
// more than one name and in more than one folder, each copy answering with
// its own number, so a test sees which copy the host loaded. On unloading
// it notes so in the file VARNELO_UNLOAD_MARKERS names, if any.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {

__attribute__((visibility("default"))) std::int32_t VarneloAnswer() { return VARNELO_ANSWER; }

// A text arrives as its zero-terminated bytes, an integer by value.
__attribute__((visibility("default"))) std::int32_t VarneloLengthPlus(const char* text,
                                                                      std::int32_t add) {
  return static_cast<std::int32_t>(std::strlen(text)) + add;
}

}  // extern "C"

namespace {

__attribute__((destructor)) void NoteUnloading() {
  const char* markers = std::getenv("VARNELO_UNLOAD_MARKERS");
  if (markers == nullptr) return;
  if (std::FILE* file = std::fopen(markers, "a")) {
    std::fprintf(file, "unloaded %d\n", VARNELO_ANSWER);
    std::fclose(file);
  }
}

}  // namespace
