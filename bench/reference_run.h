// The timed loop of a reference drawing script: the script runs its own loop and prints its mean time per drawing.
#ifndef KORVEX_BENCH_REFERENCE_RUN_H
#define KORVEX_BENCH_REFERENCE_RUN_H

#include <benchmark/benchmark.h>

#include <cstdio>

// Runs the command once an iteration and takes the first number it prints as the iteration's time in seconds;
// with `peak`, the second number is its peak memory in megabytes, reported as the counter peak_MB.
inline void RunReference(benchmark::State &state, const char *command, bool peak) {
  double megabytes = 0;
  for (auto _ : state) {
    FILE *run = popen(command, "r");
    double seconds = 0;
    const int wanted = peak ? 2 : 1;
    const bool read = run != nullptr && std::fscanf(run, "%lf %lf", &seconds, &megabytes) >= wanted;
    if (run != nullptr) pclose(run);
    if (!read) {
      state.SkipWithError("the reference did not run (python3-matplotlib installed?)");
      break;
    }
    state.SetIterationTime(seconds);
  }
  if (peak) state.counters["peak_MB"] = megabytes;
}

#endif
