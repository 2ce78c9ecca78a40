// A program-wide setting held for a stretch of code.
#ifndef KORVEX_SUPPORT_SETTING_SCOPE_H
#define KORVEX_SUPPORT_SETTING_SCOPE_H

inline namespace kv_support {

// Sets the setting for as long as it lives and gives the value before back when it ends, on every way out.
template <int &Setting>
class SettingScope {
 public:
  explicit SettingScope(int value) : before_(Setting) { Setting = value; }
  ~SettingScope() { Setting = before_; }
  SettingScope(const SettingScope &) = delete;
  SettingScope &operator=(const SettingScope &) = delete;

 private:
  int before_;
};

}  // namespace kv_support

#endif
