// Opens a document or address with the program the system associates with
// it (an "http" address: the default web browser), through the shell.
#pragma once

#include "core/text.h"

// The shell's answer is not examined: a page that cannot be opened changes
// nothing for the caller.
void OpenWithShell(const Text& file);
