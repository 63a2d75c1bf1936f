#pragma once

#include <fstream>
#include <string>

namespace waves {

// The resident memory of this process in KiB, from /proc (Linux only; -1
// elsewhere). For the measurement tools and the soak test.
inline long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace waves
