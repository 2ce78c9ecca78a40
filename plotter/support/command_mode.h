// Command mode: non-zero while bracketed commands drive the program; messages then become error-log lines and
// undo snapshots are not taken.
#ifndef KORVEX_SUPPORT_COMMAND_MODE_H
#define KORVEX_SUPPORT_COMMAND_MODE_H

inline namespace kv_support {

extern int g_CommandMode;

// Sets g_CommandMode for as long as it lives and gives the mode before back when it ends, on every way out.
class CommandModeScope {
 public:
  explicit CommandModeScope(int mode) : before_(g_CommandMode) { g_CommandMode = mode; }
  ~CommandModeScope() { g_CommandMode = before_; }
  CommandModeScope(const CommandModeScope &) = delete;
  CommandModeScope &operator=(const CommandModeScope &) = delete;

 private:
  int before_;
};

}  // namespace kv_support

#endif
