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

#if defined(_WIN32) && defined(__i386__)
// 32-bit Windows: the platform's standard calling convention, where the
// callee takes its arguments off the stack. The host makes the call and
// checks that the function took exactly its own: a command declared with
// other parameters than its function's ends the process with a fatal error
// rather than run on with a broken stack. Arguments are 32-bit words, the
// first first.
#define VARNELO_CHECKED_DLL_CALLS 1
std::int32_t CallDllCommandChecked(DllAddress function, const std::uint32_t* arguments, int count,
                                   const DllFunction& command);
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

// One argument as the 32-bit word it is on the stack.
inline std::uint32_t Word(std::int32_t value) { return static_cast<std::uint32_t>(value); }
template <typename Pointee>
std::uint32_t Word(const Pointee* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

}  // namespace dll_command_detail

template <typename Signature>
class DllCommand;

template <typename... Parameters>
class DllCommand<std::int32_t(Parameters...)> {
 public:
  constexpr DllCommand(std::string_view library, std::string_view function)
      : declared_{library, function} {}

  std::int32_t operator()(Parameters... arguments) const {
#ifdef VARNELO_CHECKED_DLL_CALLS
    const std::uint32_t words[sizeof...(Parameters) + 1] = {
        dll_command_detail::Word(dll_command_detail::Native<Parameters>::From(arguments))..., 0};
    return CallDllCommandChecked(DllCommandAddress(declared_), words,
                                 static_cast<int>(sizeof...(Parameters)), declared_);
#else
    using Function = std::int32_t (*)(typename dll_command_detail::Native<Parameters>::Type...);
    const auto function = reinterpret_cast<Function>(DllCommandAddress(declared_));
    return function(dll_command_detail::Native<Parameters>::From(arguments)...);
#endif
  }

 private:
  DllFunction declared_;
};
