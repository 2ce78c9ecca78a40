// Reply blocks lent to a peer: large picture replies lie in kept memory files (base/kept_files.h), sent as the files
// themselves. The peer copies what it needs at once and hands the file back (a FileBack frame); only then may it be
// written again.
#pragma once

#include <cstddef>

#include "base/kept_files.h"
#include "dde/byte_buffer.h"

namespace wp::dde {

// A block of `size` bytes in a kept memory file, for its writer to fill whole (its bytes are those of an earlier
// reply, or zero); null when no memory file can be had (the caller takes ordinary memory).
SharedBytes lendableBlock(size_t size);

// A buffer over the block of a kept memory file at `block`, `size` bytes (the whole file); the caller's hold on the
// block passes to the buffer.
SharedBytes fileBlockBytes(uint8_t *block, size_t size);

// A descriptor (close-on-exec, the caller's to close) of the file under a block of a kept memory file, which is
// lent from now on; -1 for any other block.
int lendFile(const ByteBuffer &bytes);

// The peer handed the file back: once the block is released, the file is kept for the next reply.
void handBack(const ByteBuffer &bytes);

}  // namespace wp::dde
