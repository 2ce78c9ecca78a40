/*
 * Serves byte ranges from a file, a memory buffer or a part of another PictureBytes through one
 * read(), on which big() and little() build their numbers. A file is seen through one window,
 * reloaded when a read leaves it.
 */
#include "picturefiles/picture_bytes.h"

#include <algorithm>
#include <cstring>

inline namespace kv_picturefiles {

namespace {

constexpr size_t kWindow = 64 << 10;

}  // namespace

PictureBytes::PictureBytes(const char *path) : file_(path, std::ios::binary) {
  if (!file_) return;
  file_.seekg(0, std::ios::end);
  const std::streamoff end = file_.tellg();
  size_ = end > 0 ? static_cast<uint64_t>(end) : 0;
}

bool PictureBytes::read(uint64_t at, void *to, size_t n) {
  // Compared by subtraction, since at + n could wrap round for a huge offset.
  if (at > size_ || n > size_ - at) return false;
  if (whole_ != nullptr) return whole_->read(start_ + at, to, n);
  char *out = static_cast<char *>(to);
  while (n > 0) {
    // Bytes held in memory fill the window from 0 to size_, so they never reach the file.
    if (at < window_start_ || at >= window_start_ + window_.size()) {
      window_.resize(static_cast<size_t>(std::min<uint64_t>(kWindow, size_ - at)));
      // A short read leaves failbit set, which would make later reads fail.
      file_.clear();
      file_.seekg(static_cast<std::streamoff>(at));
      file_.read(window_.data(), static_cast<std::streamsize>(window_.size()));
      if (static_cast<size_t>(file_.gcount()) != window_.size()) {
        // An empty window matches no offset, so the next read loads afresh.
        window_.clear();
        return false;
      }
      window_start_ = at;
    }
    const size_t offset = static_cast<size_t>(at - window_start_), taken = std::min(n, window_.size() - offset);
    std::memcpy(out, window_.data() + offset, taken);
    out += taken, at += taken, n -= taken;
  }
  return true;
}

bool PictureBytes::big(uint64_t at, int n, uint64_t &value) {
  uint8_t b[8];
  if (n < 1 || n > 8 || !read(at, b, static_cast<size_t>(n))) return false;
  value = 0;
  for (int k = 0; k < n; ++k) value = value << 8 | b[k];
  return true;
}

bool PictureBytes::little(uint64_t at, int n, uint64_t &value) {
  uint8_t b[8];
  if (n < 1 || n > 8 || !read(at, b, static_cast<size_t>(n))) return false;
  value = 0;
  // Bytes 34 12 give 0x12, then 0x1234.
  for (int k = n - 1; k >= 0; --k) value = value << 8 | b[k];
  return true;
}

}  // namespace kv_picturefiles
