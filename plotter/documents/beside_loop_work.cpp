/*
 * Runs a job on a worker thread against copies and settings taken on the calling thread before it
 * starts. The worker puts them in force for itself, does the work and raises a flag that the
 * caller's message loop polls.
 */
#include "documents/beside_loop_work.h"

#include <pthread.h>

#include <atomic>
#include <memory>
#include <thread>

#include "documents/drawing_settings.h"
#include "documents/program_settings.h"
#include "documents/unit_preferences.h"
#include "support/loop_hold.h"

inline namespace kv_documents {

namespace {

int g_WorksBesideLoop = 0;  // on the loop's thread

}  // namespace

bool kv_WorkBesideLoopRuns() { return g_WorksBesideLoop > 0; }

bool kv_WorkBesideLoop(const std::vector<int> &documents, const BesideLoopWork &job) {
  std::vector<std::unique_ptr<HeldDocument>> held;
  for (const int d : documents) held.push_back(std::make_unique<HeldDocument>(d));
  const DocumentCopies copies(documents);
  const ProgramSettings programSettings = kv_ProgramSettings();
  const UnitPreferences units;
  DrawingSettingsCopy drawingSettings;
  const bool loop = kv_ThreadRunsLoop();
  const DWORD caller = GetCurrentThreadId();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    pthread_setname_np(pthread_self(), job.thread);
    {
      const BesideLoop beside;
      const DocumentCopies::Reading reading(copies);
      const ProgramSettingsInForce program(programSettings);
      const UnitPreferencesInForce unitsInForce(units);
      const DrawingSettingsInForce drawing(drawingSettings.settings());
      job.work(copies);
    }
    // Set after the inner block has ended, so the worker's readings and settings are released
    // before the caller sees the work as done.
    done.store(true);
    // An empty message wakes a loop that is waiting for input, so it looks at the flag again.
    if (loop) PostThreadMessageA(caller, WM_NULL, 0, 0);
  });
  bool served = true;
  ++g_WorksBesideLoop;
  if (loop)
    served = kv_ServeLoopUntil(
        [&] {
          if (job.turn) job.turn();
          return done.load();
        },
        [&] {
          if (job.stop) job.stop();
        });
  // The worker uses this function's locals by reference, so they must outlive it, even after a
  // stop.
  worker.join();
  --g_WorksBesideLoop;
  return served;
}

}  // namespace kv_documents
