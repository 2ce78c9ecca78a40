// One id space for every handle of the layer. An id is 32 bits with bit 31 clear: a slot index (20 bits) and the
// slot's generation (11 bits), so an id is never 0, reads as positive in a 32-bit signed field, and a stale id fails
// the generation check. Freed slots are reused oldest first, and only when many are free, so a released handle value
// does not come back soon.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "winport/types.h"

namespace wp {

enum class HandleKind : uint8_t {
  None = 0,
  Memory,
  File,
  FindSearch,
  Module,
  Key,
  Resource,
  Process,
  Thread,
  Mutex,
  Event,
  Window,
  Menu,
  Accelerator,
  Hook,
  Cursor,
  Icon,
  DeviceContext,
  Pen,
  Brush,
  Font,
  Bitmap,
  Region,
  Palette,
  EnhMetafile,
  Metafile,
  Printer,
  DdeString,
  DdeData,
  DdeConversation,
  DdeConversationList,
  Count
};

namespace handles {

// Registers an object and returns its id, or 0 when the id space is exhausted. The table does not own the object.
uint32_t add(HandleKind kind, void *object);
// The object of a live id of the given kind, or nullptr.
void *find(uint32_t id, HandleKind kind);
// The kind of a live id (HandleKind::None when the id is stale or was never issued).
HandleKind kindOf(uint32_t id);
// The object of a live id with its kind.
std::pair<HandleKind, void *> findAny(uint32_t id);
// Releases a live id of the given kind; false when it is not one.
bool remove(uint32_t id, HandleKind kind);
// Calls f(id, object) for every live id of the kind (under the table's lock: f must not add or remove).
template <class F>
void forEach(HandleKind kind, F f);
// Number of live ids.
size_t liveCount();

// Locking for forEach and compound operations over the table.
std::recursive_mutex &tableMutex();
bool slotAt(uint32_t index, uint32_t &id, HandleKind &kind, void *&object);
uint32_t slotCount();

template <class F>
void forEach(HandleKind kind, F f) {
  std::lock_guard<std::recursive_mutex> lock(tableMutex());
  const uint32_t n = slotCount();
  for (uint32_t i = 1; i < n; ++i) {
    uint32_t id;
    HandleKind k;
    void *object;
    if (slotAt(i, id, k, object) && k == kind) f(id, object);
  }
}

}  // namespace handles

inline uint32_t handleId(const void *h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)); }
template <class H>
inline H makeHandle(uint32_t id) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(id));
}

// Owns objects of one type behind handles of one kind.
template <class T, HandleKind K>
class HandleStore {
 public:
  template <class H>
  H add(std::unique_ptr<T> object) {
    T *raw = object.get();
    const uint32_t id = handles::add(K, raw);
    if (id == 0) return nullptr;
    object.release();
    return makeHandle<H>(id);
  }
  // A value with bits above the 32 of an id is no handle, whatever its low bits say.
  T *get(const void *h) const {
    if (reinterpret_cast<uintptr_t>(h) > UINT32_MAX) return nullptr;
    return static_cast<T *>(handles::find(handleId(h), K));
  }
  // What `pick` takes of a live handle's object under the table's lock (a reference it keeps past the handle's
  // removal), or an empty result when the handle is not live.
  template <class F>
  auto read(const void *h, F pick) const -> decltype(pick(std::declval<const T &>())) {
    std::lock_guard<std::recursive_mutex> lock(handles::tableMutex());
    const T *object = get(h);
    return object ? pick(*object) : decltype(pick(*object)){};
  }
  // Removes the handle and hands the object back to the caller; nullptr when the handle is not live.
  std::unique_ptr<T> take(const void *h) {
    std::lock_guard<std::recursive_mutex> lock(handles::tableMutex());
    T *object = get(h);
    if (!object || !handles::remove(handleId(h), K)) return nullptr;
    return std::unique_ptr<T>(object);
  }
};

}  // namespace wp
