// Little-endian record streams: a writer that appends records and patches their sizes, and a bounded reader that
// never reads past the bytes it was given.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace wp::metafile {

class RecordWriter {
 public:
  std::vector<uint8_t> bytes;

  size_t size() const { return bytes.size(); }
  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  void i16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    u32(u);
  }
  void raw(const void *p, size_t n) {
    const auto *b = static_cast<const uint8_t *>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
  void pad(size_t align) {
    while (bytes.size() % align) u8(0);
  }
  void put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void put16(size_t at, uint16_t v) {
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
};

// Reads fields at offsets inside one span; reads outside it fail and leave `ok` false.
class SpanReader {
 public:
  SpanReader(const uint8_t *p, size_t n) : p_(p), n_(n) {}
  bool ok = true;
  size_t size() const { return n_; }
  const uint8_t *data() const { return p_; }
  bool has(size_t at, size_t len) const { return at <= n_ && len <= n_ - at; }
  uint32_t u32(size_t at) {
    if (!has(at, 4)) return fail();
    return uint32_t(p_[at]) | uint32_t(p_[at + 1]) << 8 | uint32_t(p_[at + 2]) << 16 | uint32_t(p_[at + 3]) << 24;
  }
  int32_t i32(size_t at) { return static_cast<int32_t>(u32(at)); }
  uint16_t u16(size_t at) {
    if (!has(at, 2)) return static_cast<uint16_t>(fail());
    return static_cast<uint16_t>(p_[at] | p_[at + 1] << 8);
  }
  int16_t i16(size_t at) { return static_cast<int16_t>(u16(at)); }
  float f32(size_t at) {
    const uint32_t u = u32(at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  // A sub-span, or an empty one (and ok false) when it does not fit.
  const uint8_t *span(size_t at, size_t len) {
    if (!has(at, len)) {
      fail();
      return nullptr;
    }
    return p_ + at;
  }

 private:
  uint32_t fail() {
    ok = false;
    return 0;
  }
  const uint8_t *p_;
  size_t n_;
};

}  // namespace wp::metafile
