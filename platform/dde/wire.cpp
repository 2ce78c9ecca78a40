/*
 * Turns numbers and names into a frame's description bytes and back, as raw copies in the
 * machine's own byte order without type tags, so fields must be read in exactly the order they
 * were written.
 */
#include "dde/wire.h"

#include <cstring>

namespace wp::dde {

void MetaWriter::u32(uint32_t v) { out_.append(reinterpret_cast<const char *>(&v), sizeof v); }

void MetaWriter::name(std::string_view s) {
  const uint16_t n = static_cast<uint16_t>(s.size() < kMaxName ? s.size() : kMaxName);
  out_.append(reinterpret_cast<const char *>(&n), sizeof n);
  out_.append(s.data(), n);
}

bool MetaReader::u32(uint32_t &v) {
  ok_ = ok_ && meta_.size() - pos_ >= sizeof v;
  if (!ok_) return false;
  std::memcpy(&v, meta_.data() + pos_, sizeof v);
  pos_ += sizeof v;
  return true;
}

bool MetaReader::name(std::string &s) {
  uint16_t n = 0;
  ok_ = ok_ && meta_.size() - pos_ >= sizeof n;
  if (ok_) std::memcpy(&n, meta_.data() + pos_, sizeof n);
  // The length is bounded before any byte is copied: with 6 bytes left, a length of 5 fails
  // because only 4 follow it, and s and pos_ stay as they were.
  ok_ = ok_ && n <= kMaxName && meta_.size() - pos_ - sizeof n >= n;
  if (!ok_) return false;
  s.assign(meta_.data() + pos_ + sizeof n, n);
  pos_ += sizeof n + n;
  return true;
}

std::string frameHead(FrameKind kind, uint32_t id, const std::string &meta, uint64_t dataSize, uint32_t flags) {
  const FrameHeader h{static_cast<uint32_t>(kind), id, static_cast<uint32_t>(meta.size()), flags, dataSize};
  std::string out(reinterpret_cast<const char *>(&h), sizeof h);
  out += meta;
  return out;
}

}  // namespace wp::dde
