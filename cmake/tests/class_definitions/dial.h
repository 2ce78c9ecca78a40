// A header of folder one whose class the folders that include it build with two layouts (WIDE_DIAL): one place,
// one size, another type.
#pragma once
inline namespace kv_one {
struct Dial {
  virtual ~Dial() {}
#ifdef WIDE_DIAL
  float level;
#else
  int level;
#endif
};
}  // namespace kv_one
