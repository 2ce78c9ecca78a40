// Resources compiled into modules: the blobs modules register, lookup by module, type, name and language, the
// HRSRC and HGLOBAL handles, and string tables.
#include "base/resources.h"

#include <algorithm>
#include <climits>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/handle_table.h"
#include "base/modules.h"
#include "base/resources_blob.h"
#include "base/cp1252.h"
#include "winport/base.h"
#include "winport/resource.h"

namespace {

constexpr WORD kProgramLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

struct Blob;

struct Entry {
  wp::rsrc::Item item;
  const Blob *blob = nullptr;
  HRSRC info = nullptr;      // made by the first FindResource
  HGLOBAL loaded = nullptr;  // made by the first LoadResource
};

// A registered blob. Its module is resolved on the first lookup after registration, outside the registry's lock.
struct Blob {
  const void *base = nullptr;
  HMODULE module = nullptr;
  std::vector<Entry> entries;
};

// The object behind an HRSRC (data false) or behind the HGLOBAL LoadResource returns (data true).
struct ResourceObject {
  Entry *entry;
  bool data;
};

// Never destroyed: modules unregister from their destructors, which may run after this file's would.
struct Registry {
  std::mutex mutex;
  std::list<Blob> blobs;
  wp::HandleStore<ResourceObject, wp::HandleKind::Resource> handles;
};

Registry &registry() {
  static Registry *r = new Registry;
  return *r;
}

// A type or name as the caller gives it.
struct Key {
  bool named = false;
  uint16_t id = 0;
  std::string name;
};

Key makeKey(LPCSTR text) {
  if (IS_INTRESOURCE(text)) return Key{false, LOWORD(text), {}};
  if (text[0] == '#' && text[1] != '\0') {
    unsigned long value = 0;
    const char *p = text + 1;
    while (*p >= '0' && *p <= '9' && value <= 0xFFFF) value = value * 10 + static_cast<unsigned long>(*p++ - '0');
    if (*p == '\0' && value <= 0xFFFF) return Key{false, static_cast<uint16_t>(value), {}};
  }
  Key key{true, 0, text};
  for (char &c : key.name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

bool matches(const wp::rsrc::Id &stored, const Key &key) {
  return key.named ? stored.name == key.name : stored.name.empty() && stored.id == key.id;
}

// Lower is better; INT_MAX never matches. A neutral request prefers the program's language, then neutral, then
// English, then any; a specific language must match exactly.
int languageRank(WORD have, WORD wanted) {
  if ((wanted & 0x3FF) != LANG_NEUTRAL) return have == wanted ? 0 : INT_MAX;
  if (have == kProgramLanguage) return 0;
  if (have == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)) return 1;
  if ((have & 0x3FF) == LANG_ENGLISH) return 2;
  return 3;
}

HMODULE moduleOrProgram(HMODULE module) { return module ? module : wp::mainModule(); }

// Gives blobs registered since the last lookup their module.
void resolveModules() {
  Registry &r = registry();
  std::vector<const void *> pending;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Blob &b : r.blobs)
      if (!b.module) pending.push_back(b.base);
  }
  std::vector<std::pair<const void *, HMODULE>> found;
  for (const void *base : pending)
    if (HMODULE m = wp::moduleForAddress(base)) found.emplace_back(base, m);
  std::lock_guard<std::mutex> lock(r.mutex);
  for (Blob &b : r.blobs)
    for (const auto &[base, module] : found)
      if (b.base == base && !b.module) b.module = module;
}

// The best entry of the module (of one blob of it, when `only` is given), or nullptr with the last error set.
// Called with the registry locked.
Entry *lookup(HMODULE module, const Key &type, const Key &name, WORD language, const Blob *only = nullptr) {
  bool moduleHasResources = false, typeFound = false, nameFound = false;
  Entry *best = nullptr;
  int bestRank = INT_MAX;
  for (Blob &b : registry().blobs) {
    if (b.module != module || (only != nullptr && &b != only)) continue;
    moduleHasResources = true;
    for (Entry &e : b.entries) {
      if (!matches(e.item.type, type)) continue;
      typeFound = true;
      if (!matches(e.item.name, name)) continue;
      nameFound = true;
      const int rank = languageRank(e.item.language, language);
      if (rank < bestRank) {
        best = &e;
        bestRank = rank;
      }
    }
  }
  if (!best)
    SetLastError(!moduleHasResources ? ERROR_RESOURCE_DATA_NOT_FOUND
                 : !typeFound        ? ERROR_RESOURCE_TYPE_NOT_FOUND
                 : !nameFound        ? ERROR_RESOURCE_NAME_NOT_FOUND
                                     : ERROR_RESOURCE_LANG_NOT_FOUND);
  return best;
}

// The entry behind a handle of the given role, checked against the module; nullptr with the last error set.
// Called with the registry locked.
Entry *entryOf(const void *handle, bool data, HMODULE module) {
  ResourceObject *object = registry().handles.get(handle);
  if (!object || object->data != data || (module && object->entry->blob->module != module)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return object->entry;
}

template <class H>
H handleFor(Entry &entry, H &slot, bool data) {
  if (!slot) {
    slot = registry().handles.add<H>(std::make_unique<ResourceObject>(ResourceObject{&entry, data}));
    if (!slot) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return slot;
}

}  // namespace

namespace wp {

std::optional<std::span<const uint8_t>> findResource(HMODULE module, LPCSTR type, LPCSTR name) {
  const HMODULE target = moduleOrProgram(module);
  const Key typeKey = makeKey(type), nameKey = makeKey(name);
  resolveModules();
  std::lock_guard<std::mutex> lock(registry().mutex);
  const Entry *e = lookup(target, typeKey, nameKey, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  if (!e) return std::nullopt;
  return std::span<const uint8_t>(e->item.data, e->item.size);
}

std::optional<std::span<const uint8_t>> findResourceBeside(std::span<const uint8_t> sibling, LPCSTR type, LPCSTR name) {
  const Key typeKey = makeKey(type), nameKey = makeKey(name);
  std::lock_guard<std::mutex> lock(registry().mutex);
  for (const Blob &b : registry().blobs)
    for (const Entry &e : b.entries)
      if (e.item.data == sibling.data()) {
        const Entry *found = lookup(b.module, typeKey, nameKey, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), &b);
        if (!found) return std::nullopt;
        return std::span<const uint8_t>(found->item.data, found->item.size);
      }
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return std::nullopt;
}

}  // namespace wp

extern "C" {

void winport_register_resources(const void *blob, size_t size) {
  std::vector<wp::rsrc::Item> items;
  if (!blob || wp::rsrc::readBlob(static_cast<const uint8_t *>(blob), size, items) == 0) {
    winport_log("winport: ignoring a malformed resource block at %p", blob);
    return;
  }
  Registry &r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const Blob &b : r.blobs)
    if (b.base == blob) return;
  Blob &b = r.blobs.emplace_back();
  b.base = blob;
  b.entries.reserve(items.size());
  for (const wp::rsrc::Item &item : items) b.entries.push_back(Entry{item, &b, nullptr, nullptr});
}

void winport_unregister_resources(const void *blob) {
  Registry &r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto it = r.blobs.begin(); it != r.blobs.end(); ++it) {
    if (it->base != blob) continue;
    for (Entry &e : it->entries) {
      if (e.info) r.handles.take(e.info);
      if (e.loaded) r.handles.take(e.loaded);
    }
    r.blobs.erase(it);
    return;
  }
}

HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  const HMODULE target = moduleOrProgram(hModule);
  const Key type = makeKey(lpType), name = makeKey(lpName);
  resolveModules();
  std::lock_guard<std::mutex> lock(registry().mutex);
  Entry *e = lookup(target, type, name, wLanguage);
  return e ? handleFor(*e, e->info, false) : nullptr;
}

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  return FindResourceExA(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  Entry *e = entryOf(hResInfo, false, hModule);
  return e ? handleFor(*e, e->loaded, true) : nullptr;
}

LPVOID WINAPI LockResource(HGLOBAL hResData) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  const Entry *e = entryOf(hResData, true, nullptr);
  return e ? const_cast<uint8_t *>(e->item.data) : nullptr;
}

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  std::lock_guard<std::mutex> lock(registry().mutex);
  const Entry *e = entryOf(hResInfo, false, hModule);
  return e ? e->item.size : 0;
}

BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  lpBuffer[0] = '\0';
  if (uID > 0xFFFF) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // A block holds strings id & ~15 .. id | 15, each a WORD count and that many UTF-16 units.
  const auto block = wp::findResource(hInstance, RT_STRING, MAKEINTRESOURCEA((uID >> 4) + 1));
  if (!block) return 0;
  size_t at = 0;
  for (UINT i = 0;; ++i) {
    if (block->size() - at < 2) break;
    const size_t length = block->data()[at] | (block->data()[at + 1] << 8);
    at += 2;
    if (block->size() - at < length * 2) break;
    if (i == (uID & 15)) {
      const size_t copied = std::min(length, static_cast<size_t>(cchBufferMax - 1));
      for (size_t k = 0; k < copied; ++k) {
        const char16_t unit = static_cast<char16_t>(block->data()[at + 2 * k] | (block->data()[at + 2 * k + 1] << 8));
        lpBuffer[k] = wp::cp1252::fromUtf16(unit);
      }
      lpBuffer[copied] = '\0';
      if (length == 0) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return static_cast<int>(copied);
    }
    at += length * 2;
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return 0;
}

}  // extern "C"
