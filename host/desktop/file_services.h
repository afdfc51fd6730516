// The file services on a POSIX file system, apart from the toolkit. Paths
// arrive as the application's: GBK, joined with backslashes.
//
// Read-only is the write permission bits. Hidden, system and archive live in
// the extended attribute user.DOSATTRIB as hex text ("0x2"), which Samba and
// Wine read; where the file system keeps no such attribute they are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The path in the file system's bytes: UTF-8, "\" as "/".
std::string FileSystemPath(std::string_view applicationPath);

bool FileExistsAt(std::string_view applicationPath);
bool WriteFileAt(std::string_view applicationPath, std::string_view data);
bool SetFileAttributesAt(std::string_view applicationPath, std::int32_t attributes);

inline constexpr const char* kDosAttributeName = "user.DOSATTRIB";
