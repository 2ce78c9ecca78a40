// A growable block of bytes on malloc/realloc: large blocks grow in place or by remapping pages, so streaming
// hundreds of megabytes into one costs no repeated copying. It can also lie on a caller's bytes, taken over, or in
// a memory file, which is read and written by the kernel and mapped only when its address is asked for. Shared
// between a data handle and the frames that carry it, so a handle freed while its bytes are still being sent does
// not pull them away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dde/lent_view.h"

namespace wp::dde {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer &) = delete;
  ByteBuffer &operator=(const ByteBuffer &) = delete;

  // The bytes' address; a memory file is mapped first (null when that fails).
  uint8_t *data();
  const uint8_t *data() const { return const_cast<ByteBuffer *>(this)->data(); }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }

  // Sets the size; new bytes are zero. False (nothing changed) when memory runs out.
  bool resize(size_t size);
  // Makes room for `capacity` bytes without changing the size; new bytes are not initialised until resize.
  bool reserve(size_t capacity);
  // Sets the size to bytes that were written into reserved room.
  void setSizeWithin(size_t size) { size_ = size <= capacity_ ? size : capacity_; }
  // Sets an empty buffer's size with zero bytes that are not written: a large block's pages stay untouched until
  // they are filled. False (nothing changed) when memory runs out.
  bool resizeZeroed(size_t size);

  // Takes over `size` bytes of an empty buffer's caller at `data`; release(context, data) gives them back once the
  // buffer no longer needs them: when it is destroyed, or when it grows into a block of its own.
  using Release = void (*)(void *context, void *data);
  void adopt(uint8_t *data, size_t size, Release release, void *context);
  // Copies bytes within the size in or out; false when the memory file cannot be read or written.
  bool write(size_t offset, const void *from, size_t count);
  bool read(size_t offset, void *to, size_t count) const;

  // Takes over the memory file `file` of `size` bytes, closed with the buffer. It is mapped when its address is
  // asked for: a sealed file read-only (the address is for reading, as of any data handle that was passed on);
  // writing to a sealed file's bytes first moves them to a block of the buffer's own.
  void adoptFile(int file, size_t size, bool sealed);
  // The memory file under the bytes, -1 when there is none.
  int file() const { return file_; }
  bool sealed() const { return sealed_; }

  // Marks the file sealed; the caller has sealed it.
  void setSealed() { sealed_ = true; }
  // Marks the file as one the peer lends: its bytes are read through the view kept of it (dde/lent_view.h).
  void setLent() { lent_ = true; }
  // The bytes of a lent file through that view; null for other bytes, or when no view can be had.
  const uint8_t *lentBytes() const;
  // Unmaps a file's bytes; their address is asked for anew.
  void dropView();

 private:
  void drop();
  // Moves the bytes to a malloc block of `capacity` bytes; false when memory runs out.
  bool moveToOwn(size_t capacity);

  uint8_t *data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  Release release_ = nullptr;  // set while the bytes are a caller's
  void *context_ = nullptr;
  bool mapped_ = false;  // data_ is a mapping of the buffer's own
  int file_ = -1;
  bool sealed_ = false;
  bool lent_ = false;
  mutable std::shared_ptr<const LentView> lentView_;
};

using SharedBytes = std::shared_ptr<ByteBuffer>;

// A buffer holding a copy of `bytes`, or nullptr when memory runs out.
SharedBytes copyBytes(const void *bytes, size_t size);

}  // namespace wp::dde
