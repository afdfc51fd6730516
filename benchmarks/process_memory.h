// Resident memory of a process and of the processes it started, read from /proc.
#pragma once

#include <sys/types.h>

#include <vector>

struct ProcessMemory {
  long programKb = 0;
  long engineKb = 0;  // every process the program started, and theirs
  int engineProcesses = 0;
};

// Every living process descended from `ancestor`.
std::vector<pid_t> Descendants(pid_t ancestor);
// VmRSS, or 0 for a process that has gone.
long ResidentKb(pid_t pid);
// The memory once it has stopped growing: sampled every quarter second until
// two seconds pass with the total moving less than 256 KiB and at least one
// started process, or twenty seconds in all.
ProcessMemory SettledMemory(pid_t program);
