#include "core/host.h"

#include <cstdlib>
#include <string>

namespace {
Host* currentHost = nullptr;

// "库“L”中的函数“F”。", or the system libraries for a command without one.
std::string CommandDescription(const DllFunction& command) {
  const std::string where = command.library.empty() ? std::string("系统库")
                                                    : "库“" + std::string(command.library) + "”";
  return where + "中的函数“" + std::string(command.function) + "”。";
}
}  // namespace

void UnbalancedDllCommand(const DllFunction& command) {
  TheHost().Fatal(Text("DLL命令调用后堆栈不平衡：" + CommandDescription(command)));
}

Host::~Host() {
  if (currentHost == this) currentHost = nullptr;
}

void Host::Initialise() {
  currentHost = this;
  InitialiseServices();
}

void Host::Fatal(const Text& failure) {
  // A failure while reporting one (memory, say) goes straight to the end.
  if (!reportingFatal_) {
    reportingFatal_ = true;
    ShowFatalError(failure);
  }
  EndProcess(-1);
  std::abort();  // a host whose end of the process returned
}

DllAddress Host::DllCommandAddress(const DllFunction& command) {
  if (auto resolved = dllCommands_.find(&command); resolved != dllCommands_.end()) {
    return resolved->second;
  }
  // Copied: the host hands the function's name on as a C string.
  const Text library(command.library);
  const Text function(command.function);
  const DllAddress address = FindDllFunction(library, function);
  // Whether the library or only the function is missing, the user learns both names.
  if (address == nullptr) Fatal(Text("找不到DLL命令：" + CommandDescription(command)));
  dllCommands_.emplace(&command, address);
  return address;
}

void Host::UnloadDllCommands() {
  dllCommands_.clear();
  UnloadDllLibraries();
}

DllAddress DllCommandAddress(const DllFunction& command) {
  return TheHost().DllCommandAddress(command);
}

Host& TheHost() {
  if (currentHost == nullptr) std::abort();  // a handler ran before the entry routine: a build fault
  return *currentHost;
}

void OutOfMemory() {
  if (currentHost == nullptr) std::abort();
  currentHost->Fatal("内存不足，无法继续运行。"_t);
}
