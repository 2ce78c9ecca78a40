// Whether the program runs as a 32-bit program on a 64-bit system (WOW64), asked of the system at run time.
#ifndef KORVEX_SUPPORT_WOW64_H
#define KORVEX_SUPPORT_WOW64_H

inline namespace kv_support {

// 1 under WOW64; 0 otherwise, and when the system cannot say (IsWow64Process missing or failing).
int kv_IsWow64();

}  // namespace kv_support

#endif
