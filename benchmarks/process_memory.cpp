/*
 * Reads resident memory from /proc: Parents maps each living process to its parent, Descendants
 * walks that map breadth-first from one pid, and SettledMemory samples the program and its
 * descendants until their total stops moving.
 */
#include "benchmarks/process_memory.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

// The parent of every process, by pid.
std::map<pid_t, pid_t> Parents() {
  std::map<pid_t, pid_t> parents;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Only the all-digit entries of /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name in parentheses may hold blanks: the state and the
    // parent follow its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
    // Zombies are left out, so Descendants lists only living processes.
    if (state == 'Z') continue;
    parents[std::atoi(name.c_str())] = parent;
  }
  return parents;
}

}  // namespace

std::vector<pid_t> Descendants(pid_t ancestor) {
  const std::map<pid_t, pid_t> parents = Parents();
  std::vector<pid_t> found{ancestor};
  // found grows while it is read: each pid's children are appended and scanned in their turn, so
  // grandchildren follow; the ancestor itself is dropped at the end.
  for (std::size_t next = 0; next < found.size(); ++next) {
    for (const auto& [pid, parent] : parents) {
      if (parent == found[next]) found.push_back(pid);
    }
  }
  found.erase(found.begin());
  return found;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The number after the six-character prefix, in kB; atol skips the padding before it.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

ProcessMemory SettledMemory(pid_t program) {
  using namespace std::chrono_literals;
  constexpr int kQuietSamples = 8;
  constexpr long kQuietKb = 256;
  ProcessMemory memory;
  long low = 0, high = 0;
  int quiet = 0;
  for (int sample = 0; sample < 80; ++sample) {
    std::this_thread::sleep_for(250ms);
    memory = ProcessMemory{.programKb = ResidentKb(program)};
    for (pid_t child : Descendants(program)) {
      memory.engineKb += ResidentKb(child);
      ++memory.engineProcesses;
    }
    const long total = memory.programKb + memory.engineKb;
    // While quiet is zero, the window restarts at this sample's total.
    if (quiet == 0 || total < low) low = total;
    if (quiet == 0 || total > high) high = total;
    // A swing of 256 KiB, or no started process, restarts the count; eight quiet samples in a row
    // end the loop, else the 80th sample is returned.
    if (high - low >= kQuietKb || memory.engineProcesses == 0) {
      quiet = 0;
      continue;
    }
    if (++quiet >= kQuietSamples) break;
  }
  return memory;
}
