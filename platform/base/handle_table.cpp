/*
 * Maps 32-bit ids to typed object pointers through one process-wide table of slots. Adding fills a
 * slot and steps its generation; lookups and removal decode the id through liveSlot, which rejects
 * free slots and old generations. Removal queues the slot's index, and later additions draw from
 * that queue. These calls lock the table themselves, while slotCount and slotAt leave that to a
 * caller holding tableMutex().
 */
#include "base/handle_table.h"

#include <deque>
#include <vector>

namespace wp::handles {
namespace {

constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = 0x7FF;  // 11 bits: with the index, bit 31 stays clear
// A freed slot waits until this many slots are free before it is handed out again.
constexpr size_t kReuseDelay = 1024;

struct Slot {
  HandleKind kind = HandleKind::None;
  uint32_t generation = 0;
  void *object = nullptr;
};

struct Table {
  // Recursive because HandleStore::take holds it while calling find and remove, which lock it
  // again.
  std::recursive_mutex mutex;
  std::vector<Slot> slots{1};  // slot 0 is never used, so no id is 0
  std::deque<uint32_t> freed;
  size_t live = 0;
};

Table &table() {
  static Table *t = new Table;  // never destroyed: handles may be used from static destructors
  return *t;
}

// Index 5 with generation 1 gives 0x100005.
uint32_t idOf(uint32_t index, uint32_t generation) { return (generation << kIndexBits) | index; }

// Call under the lock and drop the pointer with it: a later add may grow the vector and move the
// slots.
Slot *liveSlot(Table &t, uint32_t id) {
  const uint32_t index = id & kIndexMask;
  const uint32_t generation = id >> kIndexBits;
  if (index == 0 || index >= t.slots.size()) return nullptr;
  Slot &s = t.slots[index];
  if (s.kind == HandleKind::None || s.generation != generation) return nullptr;
  return &s;
}

}  // namespace

uint32_t add(HandleKind kind, void *object) {
  Table &t = table();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  uint32_t index;
  // Reuse starts with 1025 free slots, or with any free slot once all 2^20 slots exist.
  if (t.freed.size() > kReuseDelay || (t.slots.size() > kIndexMask && !t.freed.empty())) {
    index = t.freed.front();
    t.freed.pop_front();
  } else if (t.slots.size() <= kIndexMask) {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    return 0;
  }
  Slot &s = t.slots[index];
  // A new slot goes from 0 to 1, and 2047 wraps to 1.
  s.generation = (s.generation % kGenerationMask) + 1;  // 1..2047, never 0
  s.kind = kind;
  s.object = object;
  ++t.live;
  return idOf(index, s.generation);
}

void *find(uint32_t id, HandleKind kind) {
  Table &t = table();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  Slot *s = liveSlot(t, id);
  return s && s->kind == kind ? s->object : nullptr;
}

HandleKind kindOf(uint32_t id) { return findAny(id).first; }

std::pair<HandleKind, void *> findAny(uint32_t id) {
  Table &t = table();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  Slot *s = liveSlot(t, id);
  if (!s) return {HandleKind::None, nullptr};
  return {s->kind, s->object};
}

bool remove(uint32_t id, HandleKind kind) {
  Table &t = table();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  Slot *s = liveSlot(t, id);
  if (!s || s->kind != kind) return false;
  // The generation stays as it is, so the next add steps past it and the old id no longer matches.
  s->kind = HandleKind::None;
  s->object = nullptr;
  t.freed.push_back(id & kIndexMask);
  --t.live;
  return true;
}

size_t liveCount() {
  Table &t = table();
  std::lock_guard<std::recursive_mutex> lock(t.mutex);
  return t.live;
}

std::recursive_mutex &tableMutex() { return table().mutex; }

uint32_t slotCount() { return static_cast<uint32_t>(table().slots.size()); }

bool slotAt(uint32_t index, uint32_t &id, HandleKind &kind, void *&object) {
  Table &t = table();
  if (index == 0 || index >= t.slots.size()) return false;
  const Slot &s = t.slots[index];
  if (s.kind == HandleKind::None) return false;
  id = idOf(index, s.generation);
  kind = s.kind;
  object = s.object;
  return true;
}

}  // namespace wp::handles
