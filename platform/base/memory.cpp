// Global and local memory blocks. Fixed and moveable blocks alike are reached through 32-bit handles; a block's
// address stays put while it is locked, and GlobalReAlloc may move an unlocked (or explicitly moveable) block.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "base/handle_table.h"
#include "base/huge_pages.h"
#include "winport/base.h"
#include "winport/memory.h"

namespace {

constexpr UINT kGmemDiscarded = 0x4000;
constexpr UINT kErrorNotLocked = 158;
// The flags a block remembers; GMEM_ZEROINIT acts only in the call that passes it.
constexpr UINT kKeptFlags = GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE;

// Has no destructor for data: whoever drops a Block must also free its memory and take its address
// out of g_byAddress.
struct Block {
  void *data = nullptr;
  // The size last asked for; after a shrink the memory behind it is larger.
  SIZE_T size = 0;
  UINT flags = 0;
  UINT locks = 0;
};

wp::HandleStore<Block, wp::HandleKind::Memory> g_blocks;
std::mutex g_mutex;  // guards the blocks and the address index
std::unordered_map<const void *, uint32_t> g_byAddress;

// A moveable block of 0 bytes is a discarded block: it has a handle but no memory.
bool discarded(const Block &b) { return b.data == nullptr; }

void *allocate(SIZE_T bytes, bool zero) {
  if (bytes == 0) return nullptr;
  void *data = zero ? std::calloc(1, bytes) : std::malloc(bytes);
  wp::adviseHugePages(data, bytes);
  return data;
}

// Call with g_mutex held, and use the result only while it is.
Block *lookup(HGLOBAL h) {
  Block *b = g_blocks.get(h);
  if (!b) SetLastError(ERROR_INVALID_HANDLE);
  return b;
}

}  // namespace

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  const bool moveable = flags & GMEM_MOVEABLE;
  // A fixed block of 0 bytes gets 1 byte so that it has an address, though its recorded size stays
  // 0.
  void *data = allocate(bytes == 0 && !moveable ? 1 : bytes, flags & GMEM_ZEROINIT);
  if (!data && (bytes != 0 || !moveable)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto block = std::make_unique<Block>();
  block->data = data;
  block->size = bytes;
  block->flags = flags & kKeptFlags;
  std::lock_guard<std::mutex> lock(g_mutex);
  HGLOBAL h = g_blocks.add<HGLOBAL>(std::move(block));
  if (!h) {
    // The store has destroyed the Block by now but not its data, which must be freed by hand.
    std::free(data);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (data) g_byAddress[data] = wp::handleId(h);
  return h;
}

LPVOID WINAPI GlobalLock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block *b = lookup(h);
  if (!b) return nullptr;
  if (discarded(*b)) return nullptr;
  // The count stops at GMEM_LOCKCOUNT so that GlobalFlags can return it in the low bits beside the
  // flags.
  if ((b->flags & GMEM_MOVEABLE) && b->locks < GMEM_LOCKCOUNT) ++b->locks;
  return b->data;
}

// FALSE has two meanings, told apart by the last error. After two locks of a moveable block, the
// first unlock returns TRUE, the second FALSE with NO_ERROR, and a third FALSE with
// kErrorNotLocked.
BOOL WINAPI GlobalUnlock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block *b = lookup(h);
  if (!b) return FALSE;
  if (!(b->flags & GMEM_MOVEABLE)) return TRUE;  // fixed blocks have no lock count
  if (b->locks == 0) {
    SetLastError(kErrorNotLocked);
    return FALSE;
  }
  if (--b->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block *b = lookup(h);
  return b ? b->size : 0;
}

UINT WINAPI GlobalFlags(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block *b = lookup(h);
  if (!b) return GMEM_INVALID_HANDLE;
  return b->locks | (b->flags & (GMEM_DISCARDABLE | GMEM_DDESHARE)) |
         ((b->flags & GMEM_MOVEABLE) && discarded(*b) ? kGmemDiscarded : 0);
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block *b = lookup(h);
  if (!b) return nullptr;
  if (flags & GMEM_MODIFY) {
    // This can make a fixed block moveable but not the reverse; the bytes argument is ignored
    // here.
    if (flags & GMEM_MOVEABLE) b->flags |= GMEM_MOVEABLE;
    b->flags = (b->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
    return h;
  }
  const bool moveable = b->flags & GMEM_MOVEABLE;
  if (bytes == 0 && moveable) {
    // Discards the block's memory; the handle stays.
    if (b->locks) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    // Without this, GlobalHandle would still map the freed address to this handle.
    if (b->data) g_byAddress.erase(b->data);
    std::free(b->data);
    b->data = nullptr;
    b->size = 0;
    return h;
  }
  // A locked block's address is in use: it may move only when the caller allows it.
  const bool mayMove = !b->locks || (flags & GMEM_MOVEABLE);
  void *data = b->data;
  // Shrinking only lowers the size: going from 100 to 40 bytes leaves the memory in place, and
  // going back to 100 calls realloc.
  if (bytes > b->size || !data) {
    if (!mayMove) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    data = std::realloc(b->data, bytes);
    // A failed realloc leaves the old memory alone, and the block still describes it.
    if (!data) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    // Clears from the recorded size: growing from 40 to 100 zeroes bytes 40 to 99, including what
    // an earlier shrink left there.
    if (flags & GMEM_ZEROINIT) std::memset(static_cast<char *>(data) + b->size, 0, bytes - b->size);
  }
  if (b->data != data) {
    if (b->data) g_byAddress.erase(b->data);
    g_byAddress[data] = wp::handleId(h);
    b->data = data;
  }
  b->size = bytes;
  return h;
}

// Returns null on success and the handle itself on failure.
HGLOBAL WINAPI GlobalFree(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::unique_ptr<Block> b = g_blocks.take(h);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return h;
  }
  if (b->data) g_byAddress.erase(b->data);
  std::free(b->data);
  return nullptr;
}

// Finds a block only by its first byte; an address further inside it fails.
HGLOBAL WINAPI GlobalHandle(LPCVOID p) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_byAddress.find(p);
  if (it == g_byAddress.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return wp::makeHandle<HGLOBAL>(it->second);
}

// The Local calls share the blocks of the Global ones, so a handle from either set works with
// both.
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) { return GlobalAlloc(flags, bytes); }
LPVOID WINAPI LocalLock(HLOCAL h) { return GlobalLock(h); }
BOOL WINAPI LocalUnlock(HLOCAL h) { return GlobalUnlock(h); }
SIZE_T WINAPI LocalSize(HLOCAL h) { return GlobalSize(h); }
HLOCAL WINAPI LocalFree(HLOCAL h) { return GlobalFree(h); }

}  // extern "C"
