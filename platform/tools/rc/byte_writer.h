// Little-endian output of binary resource forms.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rc {

class ByteWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  // UTF-16 text and its terminating NUL.
  void text(const std::u16string &s) {
    for (char16_t c : s) u16(c);
    u16(0);
  }
  void bytes(const std::vector<uint8_t> &b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // Zero padding to the next DWORD boundary from the start.
  void align4() {
    while (bytes_.size() % 4 != 0) u8(0);
  }
  void patch16(size_t at, uint16_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  size_t size() const { return bytes_.size(); }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace rc
