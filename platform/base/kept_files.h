// Large blocks of memory in memory files, kept for the next block of the same size: a picture drawn and sent again
// and again reuses warm pages instead of faulting in and freeing fresh ones, and is sent as the file it lies in.
// Each file is sealed against shrinking, growing and any new way of writing: only this process writes it, through
// the view it kept, so a peer the file is lent to can read but not change it. A block has holders (whoever took it,
// and those who hold it since); once none is left and the file is not lent, it is kept for reuse. A lent file is
// reused only after it was handed back; one let go while still lent is closed, so a peer that keeps it sees no later
// block in it. A few files are kept, so memory stays flat.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>

namespace wp {

// The seals of a kept file.
constexpr int kLentSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE;

struct FileBlock {
  uint8_t *data = nullptr;  // nullptr when no memory file can be had
  bool zero = false;        // a new file: every byte is zero; a kept one still holds its last bytes
};

// A block of `size` bytes (not 0), the whole of its file, with one holder: the caller.
FileBlock takeFileBlock(size_t size);
// One more holder of the block starting at `data`; false when no block starts there.
bool holdFileBlock(const uint8_t *data);
// A holder lets the block go; false when no block starts at `data`.
bool releaseFileBlock(const uint8_t *data);
// A descriptor (close-on-exec, the caller's to close) of the block's file, which is lent from now on; -1 when no
// block starts at `data`. Each lending is handed back on its own.
int lendFileBlock(const uint8_t *data);
// A peer handed the block's file back; it stays lent while other lendings are out.
void handBackFileBlock(const uint8_t *data);

}  // namespace wp
