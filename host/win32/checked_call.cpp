// Declared commands on 32-bit Windows: the call pushes the arguments, calls,
// and compares the stack with where it was before the first push; a function
// that took more or fewer than it was given is the fatal error for an
// unbalanced command. The stack is put back either way, so that the error
// box can still be shown.
#include "core/dll_command.h"
#include "core/host.h"

#ifdef VARNELO_CHECKED_DLL_CALLS

// std::int32_t CheckedStdcall(function, arguments, count, balanced): cdecl,
// the words pushed last first; *balanced is whether the stack came back.
extern "C" std::int32_t CheckedStdcall(DllAddress function, const std::uint32_t* arguments, int count,
                                       bool* balanced);
asm(R"(
    .text
    .globl _CheckedStdcall
_CheckedStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl 20(%ebp), %edx
    cmpl %esp, %edi
    sete (%edx)
    movl %edi, %esp
    popl %edi
    popl %esi
    popl %ebp
    ret
)");

std::int32_t CallDllCommandChecked(DllAddress function, const std::uint32_t* arguments, int count,
                                   const DllFunction& command) {
  bool balanced = false;
  const std::int32_t result = CheckedStdcall(function, arguments, count, &balanced);
  if (!balanced) UnbalancedDllCommand(command);
  return result;
}

#endif
