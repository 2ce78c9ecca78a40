#include "dde/byte_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/huge_pages.h"

namespace wp::dde {

ByteBuffer::~ByteBuffer() { drop(); }

void ByteBuffer::drop() {
  if (mapped_) {
    if (data_) munmap(data_, capacity_);
  } else if (release_) {
    release_(context_, data_);
  } else {
    std::free(data_);
  }
  if (file_ >= 0) close(file_);
  data_ = nullptr;
  size_ = capacity_ = 0;
  release_ = nullptr;
  mapped_ = false;
  file_ = -1;
  sealed_ = false;
  lent_ = false;
  lentView_.reset();
}

void ByteBuffer::adoptFile(int file, size_t size, bool sealed) {
  drop();
  size_ = capacity_ = size;
  mapped_ = true;
  file_ = file;
  sealed_ = sealed;
}

uint8_t *ByteBuffer::data() {
  if (data_ || file_ < 0) return data_;
  // A file that can still change is shared with the mapping, writable; a sealed one is seen read-only.
  void *view = sealed_ ? mmap(nullptr, capacity_, PROT_READ, MAP_SHARED, file_, 0)
                       : mmap(nullptr, capacity_, PROT_READ | PROT_WRITE, MAP_SHARED, file_, 0);
  if (view == MAP_FAILED) return nullptr;
  data_ = static_cast<uint8_t *>(view);
  return data_;
}

bool ByteBuffer::write(size_t offset, const void *from, size_t count) {
  if (offset > size_ || count > size_ - offset) return false;
  if (sealed_ && !moveToOwn(capacity_)) return false;  // a sealed file's bytes are copied to be changed
  if (file_ < 0 || data_) {
    if (count) std::memcpy(data_ + offset, from, count);
    return true;
  }
  for (size_t done = 0; done < count;) {
    const ssize_t n =
        pwrite(file_, static_cast<const uint8_t *>(from) + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

const uint8_t *ByteBuffer::lentBytes() const {
  if (!lent_ || file_ < 0) return nullptr;
  if (!lentView_) lentView_ = lentFileView(file_, size_);
  return lentView_ ? lentView_->bytes : nullptr;
}

// The kernel copies a file's bytes faster than a walk over a new mapping: the file is read even when mapped, unless
// it is lent and viewed through a kept view.
bool ByteBuffer::read(size_t offset, void *to, size_t count) const {
  if (offset > size_ || count > size_ - offset) return false;
  const uint8_t *bytes = file_ < 0 ? data_ : lentBytes();
  if (bytes) {
    if (count) std::memcpy(to, bytes + offset, count);
    return true;
  }
  for (size_t done = 0; done < count;) {
    const ssize_t n = pread(file_, static_cast<uint8_t *>(to) + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void ByteBuffer::dropView() {
  if (file_ < 0 || !data_) return;
  munmap(data_, capacity_);
  data_ = nullptr;
}

void ByteBuffer::adopt(uint8_t *data, size_t size, Release release, void *context) {
  drop();
  data_ = data;
  size_ = capacity_ = size;
  release_ = release;
  context_ = context;
}

bool ByteBuffer::resizeZeroed(size_t size) {
  if (data_ || mapped_ || size == 0) return resize(size);
  void *zeroed = std::calloc(size, 1);  // fresh pages of a large block are zero without being written
  if (!zeroed) return false;
  data_ = static_cast<uint8_t *>(zeroed);
  size_ = capacity_ = size;
  return true;
}

bool ByteBuffer::reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  if (release_ || mapped_) return moveToOwn(capacity);  // a caller's block or a file cannot grow
  void *grown = std::realloc(data_, capacity);
  if (!grown) return false;
  data_ = static_cast<uint8_t *>(grown);
  capacity_ = capacity;
  adviseHugePages(data_ + size_, capacity_ - size_);  // the room not written yet
  return true;
}

bool ByteBuffer::moveToOwn(size_t capacity) {
  void *own = std::malloc(capacity ? capacity : 1);
  if (!own) return false;
  const size_t size = size_;
  if (!read(0, own, size)) {
    std::free(own);
    return false;
  }
  drop();
  data_ = static_cast<uint8_t *>(own);
  size_ = size;
  capacity_ = capacity;
  return true;
}

bool ByteBuffer::resize(size_t size) {
  if (!reserve(size)) return false;
  if (size > size_) std::memset(data_ + size_, 0, size - size_);
  size_ = size;
  return true;
}

SharedBytes copyBytes(const void *bytes, size_t size) {
  auto buffer = std::make_shared<ByteBuffer>();
  if (!buffer->reserve(size)) return nullptr;
  if (size) std::memcpy(buffer->data(), bytes, size);
  buffer->setSizeWithin(size);
  return buffer;
}

}  // namespace wp::dde
