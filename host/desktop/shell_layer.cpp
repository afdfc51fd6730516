#include "host/desktop/shell_layer.h"

#include <glib.h>

#include <array>
#include <cstdint>
#include <utility>

#include "host/desktop/code_page.h"

namespace {

// The shell's answers: above 32 on success, the shell's error numbers below.
constexpr std::int32_t kOpened = 42;
constexpr std::int32_t kFileNotFound = 2;   // ERROR_FILE_NOT_FOUND
constexpr std::int32_t kNoAssociation = 31;  // SE_ERR_NOASSOC: a verb this shell has not

bool IsOpen(const char* verb) {
  // No verb is the default one, which is "open"; verbs ignore case.
  return verb == nullptr || g_ascii_strcasecmp(verb, "open") == 0;
}

// ShellExecuteA as the application declares it. Only "open" is known here;
// the owner window, parameters, directory and show command mean nothing to
// xdg-open.
std::int32_t ShellExecuteA(std::int32_t, const char* verb, const char* file, const char*,
                           const char*, std::int32_t) {
  if (!IsOpen(verb)) return kNoAssociation;
  if (file == nullptr || *file == '\0') return kFileNotFound;
  return OpenWithXdgOpen(Utf8FromGbk(file)) ? kOpened : kFileNotFound;
}

const std::array<std::pair<std::string_view, DllAddress>, 1> kSystemFunctions{{
    {"ShellExecuteA", reinterpret_cast<DllAddress>(&ShellExecuteA)},
}};

}  // namespace

DllAddress SystemLibraryFunction(std::string_view name) {
  for (const auto& [exported, address] : kSystemFunctions) {
    if (exported == name) return address;
  }
  return nullptr;
}

bool OpenWithXdgOpen(const std::string& file) {
  // GLib reaps the detached child through an intermediate process.
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(file.c_str()), nullptr};
  return g_spawn_async(nullptr, argv, nullptr,
                       static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                G_SPAWN_STDERR_TO_DEV_NULL),
                       nullptr, nullptr, nullptr, nullptr);
}
