// The program's one way of reading a document over HTTP, on WinINet: a plain
// GET on the caller's thread, shaped as the notice server expects it.
#pragma once

#include "core/text.h"

// One GET of a whole document; absent Bytes when nothing arrived. The body
// comes back whatever the status; a read that breaks off keeps what arrived.
// Bounds: 10 s to connect, 30 s without data, 8 MiB of body, redirects as
// WinINet follows them. WinINet has no bound on the whole read's time.
Bytes HttpReadDocument(const Text& url);
