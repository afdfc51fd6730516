// The file services on Windows' own file system: paths arrive as the
// application's (GBK, joined with backslashes) and go to the wide calls.
#pragma once

#include <cstdint>
#include <string_view>

bool FileExistsAt(std::string_view applicationPath);
bool WriteFileAt(std::string_view applicationPath, std::string_view data);
bool SetFileAttributesAt(std::string_view applicationPath, std::int32_t attributes);
