#include "host/desktop/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "core/host.h"
#include "host/desktop/code_page.h"

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr std::int32_t kKeptInDosAttribute =
    FileAttribute::Hidden | FileAttribute::System | FileAttribute::Archive;

// The process's umask without changing it (umask() would, for a moment,
// under the feet of the toolkit's threads); 022 where the kernel does not say.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    unsigned mask = 0;
    if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
  }
  return 022;
}

// Hidden, system and archive; none of them removes the attribute, as Wine does.
bool WriteDosAttribute(const std::string& path, std::int32_t attributes) {
  const std::int32_t kept = attributes & kKeptInDosAttribute;
  int result = 0;
  if (kept == 0) {
    result = removexattr(path.c_str(), kDosAttributeName);
    if (result != 0 && errno == ENODATA) return true;
  } else {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(kept));
    result = setxattr(path.c_str(), kDosAttributeName, text, static_cast<std::size_t>(length), 0);
  }
  // A file system without user attributes keeps only the read-only part.
  return result == 0 || errno == ENOTSUP;
}

}  // namespace

std::string FileSystemPath(std::string_view applicationPath) {
  // Converted first: a GBK character's second byte may be 0x5C, the
  // backslash's, while in UTF-8 that byte is only ever the backslash.
  std::string path = Utf8FromGbk(applicationPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool FileExistsAt(std::string_view applicationPath) {
  const std::string path = FileSystemPath(applicationPath);
  struct stat status;
  // lstat: a link that leads nowhere still takes the name.
  return !path.empty() && lstat(path.c_str(), &status) == 0;
}

bool WriteFileAt(std::string_view applicationPath, std::string_view data) {
  const std::string path = FileSystemPath(applicationPath);
  if (path.empty()) return false;
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  bool written = true;
  while (!data.empty()) {
    const ssize_t count = write(file, data.data(), data.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      written = false;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(count));
  }
  // close reports what a full disk or a network file system kept back.
  const bool closed = close(file) == 0;
  return written && closed;
}

bool SetFileAttributesAt(std::string_view applicationPath, std::int32_t attributes) {
  const std::string path = FileSystemPath(applicationPath);
  struct stat status;
  if (path.empty() || stat(path.c_str(), &status) != 0) return false;
  const mode_t mode = status.st_mode & 07777;
  mode_t wanted = mode;
  if ((attributes & FileAttribute::ReadOnly) != 0) {
    wanted &= ~kWriteBits;
  } else if ((mode & kWriteBits) == 0) {
    // Writable again as a new file would be, and at least by its owner.
    wanted |= (kWriteBits & ~CurrentUmask()) | S_IWUSR;
  }
  mode_t now = mode;
  bool kept = WriteDosAttribute(path, attributes);
  if (!kept && errno == EACCES && (mode & S_IWUSR) == 0) {
    // User attributes need write access to the file: its owner gives it for the moment.
    if (chmod(path.c_str(), mode | S_IWUSR) == 0) {
      now = mode | S_IWUSR;
      kept = WriteDosAttribute(path, attributes);
    }
  }
  const bool moded = now == wanted || chmod(path.c_str(), wanted) == 0;
  return kept && moded;
}
