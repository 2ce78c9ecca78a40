/*
 * Shrinks a block to the whole 2 MiB pages inside it and passes that range to madvise, ignoring
 * the result.
 */
#include "base/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace wp {

void adviseHugePages(void *data, size_t size) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  if (data == nullptr || size < kHugePage) return;
  // A 3 MiB block at address 1 MiB gives begin 2 MiB and end 4 MiB.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace wp
