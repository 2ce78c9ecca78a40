#include "dde/byte_buffer.h"

#include <cstdlib>
#include <cstring>

namespace wp::dde {

ByteBuffer::~ByteBuffer() { std::free(data_); }

bool ByteBuffer::reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  void *grown = std::realloc(data_, capacity);
  if (!grown) return false;
  data_ = static_cast<uint8_t *>(grown);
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
