/*
 * Checks, writes and changes attributes of files named by application paths in GBK bytes. Each
 * path is turned to UTF-16 by WideFromGbk for Windows' wide calls, and every function reports
 * success as a bool.
 */
#include "host/win32/file_services.h"

#include <windows.h>

#include <algorithm>

#include "core/host.h"
#include "host/win32/wide_text.h"

bool FileExistsAt(std::string_view applicationPath) {
  return GetFileAttributesW(WideFromGbk(applicationPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteFileAt(std::string_view applicationPath, std::string_view data) {
  // CREATE_ALWAYS empties any existing file first; share mode 0 bars other opens until the close.
  HANDLE file = CreateFileW(WideFromGbk(applicationPath).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  while (written && !data.empty()) {
    DWORD wrote = 0;
    // At most 1 MiB per call keeps the DWORD cast exact: 3 MiB goes as three writes.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 20));
    written = WriteFile(file, data.data(), chunk, &wrote, nullptr) && wrote > 0;
    data.remove_prefix(wrote);
  }
  return CloseHandle(file) && written;
}

bool SetFileAttributesAt(std::string_view applicationPath, std::int32_t attributes) {
  constexpr std::int32_t kKept = FileAttribute::ReadOnly | FileAttribute::Hidden |
                                 FileAttribute::System | FileAttribute::Archive;
  // The same bits as Windows' own; none at all is "normal".
  const DWORD native = static_cast<DWORD>(attributes & kKept);
  return SetFileAttributesW(WideFromGbk(applicationPath).c_str(),
                            native == 0 ? FILE_ATTRIBUTE_NORMAL : native) != 0;
}
