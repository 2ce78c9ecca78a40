#include "dde/byte_buffer.h"

#include <cstdlib>
#include <cstring>

#include "base/huge_pages.h"

namespace wp::dde {

ByteBuffer::~ByteBuffer() { drop(); }

void ByteBuffer::drop() {
  if (release_)
    release_(context_, data_);
  else
    std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = 0;
  release_ = nullptr;
}

void ByteBuffer::adopt(uint8_t *data, size_t size, Release release, void *context) {
  drop();
  data_ = data;
  size_ = capacity_ = size;
  release_ = release;
  context_ = context;
}

bool ByteBuffer::resizeZeroed(size_t size) {
  if (data_ || size == 0) return resize(size);
  void *zeroed = std::calloc(size, 1);  // fresh pages of a large block are zero without being written
  if (!zeroed) return false;
  data_ = static_cast<uint8_t *>(zeroed);
  size_ = capacity_ = size;
  return true;
}

bool ByteBuffer::reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  if (release_) {  // a caller's block cannot grow: the bytes move to one of the buffer's own
    void *own = std::malloc(capacity);
    if (!own) return false;
    if (size_) std::memcpy(own, data_, size_);
    release_(context_, data_);
    release_ = nullptr;
    data_ = static_cast<uint8_t *>(own);
    capacity_ = capacity;
    return true;
  }
  void *grown = std::realloc(data_, capacity);
  if (!grown) return false;
  data_ = static_cast<uint8_t *>(grown);
  capacity_ = capacity;
  adviseHugePages(data_ + size_, capacity_ - size_);  // the room not written yet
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
