// Where the running program's file lies: the skin engine, the DLLs it
// declares and the sandbox check are found beside it.
#pragma once

#include <string>

// The directory of /proc/self/exe (links followed), or "." should it not
// be readable.
std::string ExecutableDirectory();
