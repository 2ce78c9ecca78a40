// The registry file of the user (<layer folder>/registry), shared by the user's processes: read again whenever
// another process has replaced it, and rewritten atomically under its lock at each change (synced to disk lazily).
#pragma once

#include <functional>

#include "registry/reg_tree.h"
#include "winport/types.h"

namespace wp::reg {

// Runs f on the current tree and returns its result.
LONG readTree(const std::function<LONG(const Key &top)> &f);

// Runs f on the newest tree while holding the file's lock. When f succeeds and sets `changed`, the file is rewritten;
// a failed rewrite returns its error code and leaves file and tree as they were.
LONG updateTree(const std::function<LONG(Key &top, bool &changed)> &f);

// When the registry file was last written.
FILETIME lastWriteTime();

// Values the layer keeps present: the seeded regional settings and the classes key behind HKEY_CLASSES_ROOT.
// Deleting them is refused.
bool isProtectedKey(const Path &path);
bool isProtectedValue(const Path &key, std::string_view name);

}  // namespace wp::reg
