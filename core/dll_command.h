// Declared DLL commands: functions of outside libraries that the application
// calls by name. A command is a constant naming its library (or none: the
// system libraries) and its function; the host looks the function up at the
// command's first call, keeps it loaded until the process ends, and treats a
// library or function it cannot find as fatal.
//
//   const DllCommand<std::int32_t(const Text&, std::int32_t)> Attach{"Engine.dll", "Attach"};
//   Attach(name, 88);
//
// Parameters are given in the application's own types; the call passes them
// in the native calling convention: an integer by value, a Text as a pointer
// to its zero-terminated bytes, Bytes as a pointer to its data. The result is
// the function's 32-bit return value.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text.h"

// Where a function was found. Any function's address fits a function
// pointer; the command turns it back into its own type before calling.
using DllAddress = void (*)();

// No library: the function is one of the system libraries'.
inline constexpr std::string_view SystemLibraries{};

// What the application declares: library and function, GBK bytes.
struct DllFunction {
  std::string_view library;
  std::string_view function;
};

// The function's address, found at the first call of this command in this
// process and the same afterwards. Never returns when it cannot be found.
DllAddress DllCommandAddress(const DllFunction& command);

// The declared commands' calling convention: the platform's standard one,
// which on 32-bit Windows is not the C one (the callee takes its arguments
// off the stack).
#if defined(_WIN32) && defined(__i386__)
#define VARNELO_DLL_COMMAND_CALL __stdcall
#else
#define VARNELO_DLL_COMMAND_CALL
#endif

namespace dll_command_detail {

template <typename Parameter>
struct Native;

template <>
struct Native<std::int32_t> {
  using Type = std::int32_t;
  static Type From(std::int32_t value) { return value; }
};

template <>
struct Native<const Text&> {
  using Type = const char*;
  static Type From(const Text& text) { return text.CString(); }  // "" for the absent text
};

template <>
struct Native<const Bytes&> {
  using Type = const unsigned char*;
  static Type From(const Bytes& bytes) { return bytes.Data(); }
};

}  // namespace dll_command_detail

template <typename Signature>
class DllCommand;

template <typename... Parameters>
class DllCommand<std::int32_t(Parameters...)> {
 public:
  constexpr DllCommand(std::string_view library, std::string_view function)
      : declared_{library, function} {}

  std::int32_t operator()(Parameters... arguments) const {
    using Function = std::int32_t(VARNELO_DLL_COMMAND_CALL*)(
        typename dll_command_detail::Native<Parameters>::Type...);
    const auto function = reinterpret_cast<Function>(DllCommandAddress(declared_));
    return function(dll_command_detail::Native<Parameters>::From(arguments)...);
  }

 private:
  DllFunction declared_;
};
