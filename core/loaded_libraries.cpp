#include "core/loaded_libraries.h"

DllAddress LoadedLibraries::Find(std::string_view library, const char* function) {
  void* handle = nullptr;
  for (const auto& [loaded, loadedHandle] : libraries_) {
    if (loaded == library) handle = loadedHandle;
  }
  if (handle == nullptr) {
    // The program's own libraries sit beside it; then the system's search.
    handle = platform_.load(library, true);
    if (handle == nullptr) handle = platform_.load(library, false);
    if (handle == nullptr) return nullptr;
    libraries_.emplace_back(library, handle);  // kept even when the function is missing
  }
  return platform_.find(handle, function);
}

void LoadedLibraries::UnloadAll() {
  // Last loaded first, as the loader itself would tear them down.
  while (!libraries_.empty()) {
    platform_.unload(libraries_.back().second);
    libraries_.pop_back();
  }
}
