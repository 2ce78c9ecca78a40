// Reply blocks lent to a peer: large picture replies are written into memory files kept for the next reply of the
// same size, so a picture served again and again reuses warm pages instead of faulting in and freeing fresh ones.
// Such a file is sealed against shrinking, growing and any new way of writing: only this process writes it,
// through the view it kept. The peer copies what it needs at once and hands the file back (a FileBack frame);
// only then may it be written again. A file never handed back is let go, never reused, so a peer that keeps one
// sees no later picture in it, and this process holds at most a few.
#pragma once

#include <fcntl.h>

#include <cstddef>

#include "dde/byte_buffer.h"

namespace wp::dde {

// The seals of a lent file.
constexpr int kLentSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE;

// A block of `size` bytes in a kept memory file, for its writer to fill whole (its bytes are those of an earlier
// reply, or zero); null when no memory file can be had (the caller takes ordinary memory).
SharedBytes lendableBlock(size_t size);

// A descriptor (close-on-exec, the caller's to close) of the file under a block of lendableBlock, which is lent from
// now on; -1 for any other block.
int lendFile(const ByteBuffer &bytes);

// The peer handed the file back: once the block is released, the file is kept for the next reply.
void handBack(const ByteBuffer &bytes);

}  // namespace wp::dde
