// The download address the notice publishes, and which addresses may be
// handed to the shell.
#pragma once

#include "core/text.h"

// A fresh read of the notice: the bytes between the first "【dez结束】" and
// the first "【dez地址】" after it, untrimmed; empty when the read fails or a
// marker is missing.
Text ReadDownloadAddress();

// Whether the address may be opened: it begins with "http://" or "https://"
// (letters in any case) and holds no control character and no blank. The
// notice travels over plain HTTP, so whoever sits on the path writes the
// address; the shell's "open" on anything else could start a program or
// open a local file.
bool IsSafeDownloadAddress(const Text& address);
