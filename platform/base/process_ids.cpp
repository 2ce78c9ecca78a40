#include "base/process_ids.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace wp::base {
namespace {

std::atomic<pid_t> g_pid{0};
thread_local pid_t t_tid = 0;

// A forked child is a new process whose one thread has a new id.
void forgetIds() {
  g_pid.store(0, std::memory_order_relaxed);
  t_tid = 0;
}

}  // namespace

pid_t processId() {
  static const bool watched = pthread_atfork(nullptr, nullptr, forgetIds) == 0;
  pid_t pid = g_pid.load(std::memory_order_relaxed);
  if (pid == 0 || !watched) {
    pid = getpid();
    g_pid.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

pid_t threadId() {
  if (t_tid == 0) {
    processId();  // registers the fork handler
    t_tid = static_cast<pid_t>(syscall(SYS_gettid));
  }
  return t_tid;
}

uid_t userId() {
  static const uid_t uid = getuid();
  return uid;
}

}  // namespace wp::base
