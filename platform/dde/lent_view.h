// Views of files a peer lends with its replies. A peer lends the same kept file reply after reply (a picture drawn
// again and again); a read-only view of it kept from one reply to the next spares mapping its pages anew each time,
// which costs more than reading them. One view is kept, of a file of at most kLentViewMaximum bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace wp::dde {

constexpr size_t kLentViewMaximum = size_t{64} << 20;

struct LentView {
  LentView(const uint8_t *bytes, size_t size) : bytes(bytes), size(size) {}
  ~LentView();
  LentView(const LentView &) = delete;
  LentView &operator=(const LentView &) = delete;
  const uint8_t *bytes;
  size_t size;
};

// A read-only view of the whole lent file `fd` of `size` bytes: the kept view when it is of the same file, else a
// new one that is kept from now on; null when the file is larger than kLentViewMaximum or cannot be mapped.
std::shared_ptr<const LentView> lentFileView(int fd, size_t size);

}  // namespace wp::dde
