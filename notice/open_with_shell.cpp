#include "notice/open_with_shell.h"

#include <cstdint>

#include "core/dll_command.h"

namespace {

// The shell's ShellExecuteA: owner window, verb, file, parameters, working
// directory, show command; a value above 32 on success.
const DllCommand<std::int32_t(std::int32_t, const Text&, const Text&, const Text&, const Text&,
                              std::int32_t)>
    ShellExecuteA{SystemLibraries, "ShellExecuteA"};

constexpr std::int32_t NoOwnerWindow = 0;
constexpr std::int32_t SW_SHOWNORMAL = 1;

}  // namespace

void OpenWithShell(const Text& file) {
  ShellExecuteA(NoOwnerWindow, "open"_t, file, ""_t, ""_t, SW_SHOWNORMAL);
}
