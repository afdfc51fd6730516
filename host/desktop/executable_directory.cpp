/*
 * Finds the running program's directory by reading the /proc/self/exe link.
 */
#include "host/desktop/executable_directory.h"

#include <filesystem>
#include <system_error>

std::string ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  // parent_path drops the file name, so /opt/x/prog gives /opt/x.
  return executable.parent_path().string();
}
