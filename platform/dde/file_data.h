// Large data blocks as sealed memory files: the sender's bytes lie once in a file that nobody can change, grow or
// shrink any more, the descriptor travels with the frame, and the receiver maps the file instead of reading the
// bytes from the stream.
#pragma once

#include <cstdint>

#include "dde/byte_buffer.h"

namespace wp::dde {

// Blocks from this size on travel as memory files.
constexpr uint64_t kFileDataMinimum = uint64_t{1} << 20;

// A zero block of `size` bytes in a memory file of its own, filled by the kernel's copies; null when no memory
// file can be had (the caller takes ordinary memory).
SharedBytes newFileBlock(size_t size);

// A block of `size` bytes that its writer fills whole, not zeroed first: from kFileDataMinimum on a memory file
// (written by the kernel's copies, sent as it is), else ordinary memory; null when memory runs out.
SharedBytes writableBlock(size_t size);

// A descriptor (close-on-exec, the caller's to close) of a sealed memory file holding the buffer's bytes; -1 when
// none can be had, and the bytes then stream. The file of a block of newFileBlock is sealed in place (an address
// of its bytes given before is no longer valid); other bytes are written into a new file.
int sealedFile(ByteBuffer &bytes);

// The bytes of a memory file a peer sent, `size` of them, seen privately once their address is asked for. Null
// (and `fd` closed) when the descriptor is not a memory file of exactly that size sealed against writing,
// growing and shrinking; a lent file (dde/lent_files.h) is sealed against growing, shrinking and new writers.
SharedBytes receivedFile(int fd, uint64_t size, bool lent = false);

}  // namespace wp::dde
