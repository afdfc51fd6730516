// Records what the program obtains and frees while recording is on, so a
// test can see how often a routine allocates, and what it released in which
// order. Linking this file replaces every form of operator new and delete
// (plain, array, nothrow, aligned, sized). Direct malloc calls are not
// counted: the program's own code allocates through new alone.
#pragma once

#include <vector>

namespace allocation_log {

void Start();
void Stop();
int Allocations();                    // operator new calls of any form while recording
std::vector<const void*> Freed();     // array blocks (Text and Bytes storage) freed while recording, in order

}  // namespace allocation_log
