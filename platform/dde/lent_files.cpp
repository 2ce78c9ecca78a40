/*
 * Ties kept memory files to ByteBuffer: a buffer adopts a file's block together with the function
 * that releases it, and lending and handing back find the file by the buffer's data address.
 */
#include "dde/lent_files.h"

namespace wp::dde {
namespace {

void releaseBlock(void *, void *data) { releaseFileBlock(static_cast<const uint8_t *>(data)); }

}  // namespace

SharedBytes lendableBlock(size_t size) {
  const FileBlock block = takeFileBlock(size);
  return block.data ? fileBlockBytes(block.data, size) : nullptr;
}

SharedBytes fileBlockBytes(uint8_t *block, size_t size) {
  auto bytes = std::make_shared<ByteBuffer>();
  bytes->adopt(block, size, releaseBlock, nullptr);
  return bytes;
}

int lendFile(const ByteBuffer &bytes) { return lendFileBlock(bytes.data()); }

void handBack(const ByteBuffer &bytes) { handBackFileBlock(bytes.data()); }

}  // namespace wp::dde
