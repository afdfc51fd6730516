// The libraries of declared commands as a real host keeps them: each loaded
// once, from the program directory first and then by the system's search,
// kept even when the function asked for is missing, and unloaded last
// first. The host supplies the platform's loading, lookup and unloading.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dll_command.h"

class LoadedLibraries {
 public:
  struct Platform {
    // The library of that name (GBK) beside the program, or else by the
    // system's search; null when it cannot be loaded.
    void* (*load)(std::string_view name, bool besideProgram);
    DllAddress (*find)(void* library, const char* function);
    void (*unload)(void* library);
  };

  explicit LoadedLibraries(Platform platform) : platform_(platform) {}
  LoadedLibraries(const LoadedLibraries&) = delete;
  LoadedLibraries& operator=(const LoadedLibraries&) = delete;

  // Null when the library cannot be loaded or has no such function.
  DllAddress Find(std::string_view library, const char* function);
  void UnloadAll();

 private:
  Platform platform_;
  std::vector<std::pair<std::string, void*>> libraries_;  // name and handle, in load order
};
