// The plotter the client-library benchmarks talk to: a home of its own, the registry entry that starts it headless,
// and a way to end it.
#ifndef KORVEX_BENCH_HEADLESS_PLOTTER_H
#define KORVEX_BENCH_HEADLESS_PLOTTER_H

#include <string>

class HeadlessPlotter {
 public:
  // Sets up a fresh home (HOME, XDG folders) and registers `program` --headless as the plotter to start.
  explicit HeadlessPlotter(const std::string &program);
  HeadlessPlotter(const HeadlessPlotter &) = delete;
  HeadlessPlotter &operator=(const HeadlessPlotter &) = delete;
  // Ends the plotter and removes the home.
  ~HeadlessPlotter();

  const std::string &Home() const { return home_; }
  // The running plotter's process id; 0 when none runs.
  static int Pid();
  // Ends the plotter when one runs, waiting at most 20 s.
  static void Stop();

 private:
  std::string home_;
};

#endif
