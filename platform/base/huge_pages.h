// Large blocks on huge pages: fewer page faults when a fresh block of many megabytes is first written.
#pragma once

#include <cstddef>

namespace wp {

// Asks the kernel to back the whole 2 MiB pages inside [data, data + size) with huge pages; nothing for blocks
// smaller than one huge page. A hint only: the memory stays usable whatever the kernel does.
void adviseHugePages(void *data, size_t size);

}  // namespace wp
