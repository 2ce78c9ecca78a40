// The clipboard store: every format's bytes, in the order they were set, and the window that emptied the
// clipboard last. One file per user in the runtime folder, rewritten atomically; read by every process, so a
// reader checks every count and size and refuses a store that does not add up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "winport/types.h"

namespace wp::clipboard {

struct Entry {
  UINT format;
  std::string bytes;
};

struct Store {
  uint32_t ownerWindow = 0;
  uint32_t ownerProcess = 0;
  std::vector<Entry> entries;

  const Entry *find(UINT format) const;
  // Replaces the format's bytes where it stands, or appends it.
  void put(UINT format, std::string bytes);
};

// The store's bytes as pieces to be written one after the other: the heads lie in `heads`, each entry's bytes
// where the entry keeps them, so they are not copied.
std::vector<std::string_view> encodedPieces(const Store &store, std::string &heads);
// False (store untouched) when the bytes are not a whole, consistent store.
bool decode(std::string_view bytes, Store &store);

// The store of the user's processes; an empty store when there is none or it cannot be read (logged).
Store readStore();
// Replaces the user's store; false with the last error set when it cannot be written.
bool writeStore(const Store &store);
// The file the store lives in, or an empty string when the runtime folder cannot be used.
std::string storePath();

}  // namespace wp::clipboard
