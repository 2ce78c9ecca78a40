// Holds this process to the address space it maps now and the given megabytes more, so an allocation past them
// fails: for the child of a death test or of a replay, never for a whole test binary (and not under the sanitizers,
// which map far more than they use).
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

// False when the mapped size cannot be read or the limit cannot be set.
inline bool LimitAddressSpace(unsigned long megabytes) {
  unsigned long pages = 0;
  FILE *statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return false;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  rlimit limit{};
  if (!read || getrlimit(RLIMIT_AS, &limit) != 0) return false;
  limit.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + (megabytes << 20);
  return setrlimit(RLIMIT_AS, &limit) == 0;
}
