// The host's shell layer: what the application's commands declared without
// a library find in "the system libraries" on this host, and the one way
// this host hands a document or address to the desktop.
#pragma once

#include <string>
#include <string_view>

#include "core/dll_command.h"

// The system libraries' function of that name; null when there is none.
DllAddress SystemLibraryFunction(std::string_view name);

// Starts xdg-open, found on PATH, with the file or address (UTF-8) as its one
// argument: no shell, not waited for. Whether it could be started.
bool OpenWithXdgOpen(const std::string& file);
