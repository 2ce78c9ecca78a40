// Small helpers of the drawing benchmarks: a path in the temporary folder and the process's peak memory.
#ifndef KORVEX_BENCH_BENCH_FILES_H
#define KORVEX_BENCH_BENCH_FILES_H

#include <sys/resource.h>

#include <cstdlib>
#include <string>

// `name` in $TMPDIR, else in /tmp.
inline std::string TempPath(const char *name) {
  const char *folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + name;
}

// The peak resident size of this process so far, in megabytes.
inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

#endif
