/*
 * Keeps data objects in a handle table beside an index of handles by instance, so that one handle
 * or a whole instance's set can be freed. Adding and freeing change both under the table's
 * recursive mutex, which keeps them in step.
 */
#include "dde/data_handles.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "base/handle_table.h"

namespace wp::dde {
namespace {

HandleStore<DataObject, HandleKind::DdeData> &store() {
  static HandleStore<DataObject, HandleKind::DdeData> s;
  return s;
}

// The live handles of each instance, so that an instance's end finds its own without a walk over every handle.
std::unordered_map<DWORD, std::unordered_set<HDDEDATA>> &byInstance() {
  static std::unordered_map<DWORD, std::unordered_set<HDDEDATA>> map;
  return map;
}

}  // namespace

HDDEDATA addData(DataObject object) {
  const std::lock_guard<std::recursive_mutex> lock(handles::tableMutex());
  const DWORD instance = object.instance;
  const HDDEDATA h = store().add<HDDEDATA>(std::make_unique<DataObject>(std::move(object)));
  if (h) byInstance()[instance].insert(h);
  return h;
}

DataObject *findData(HDDEDATA h) { return store().get(h); }

bool freeData(HDDEDATA h) {
  const std::lock_guard<std::recursive_mutex> lock(handles::tableMutex());
  const std::unique_ptr<DataObject> object = store().take(h);
  if (!object) return false;
  auto it = byInstance().find(object->instance);
  // The last handle freed takes its instance's entry along, so the index keeps no empty sets.
  if (it != byInstance().end() && it->second.erase(h) && it->second.empty()) byInstance().erase(it);
  return true;
}

void freeInstanceData(DWORD instance) {
  const std::lock_guard<std::recursive_mutex> lock(handles::tableMutex());
  auto it = byInstance().find(instance);
  if (it == byInstance().end()) return;
  // Moved out and unindexed first, so the loop walks a local set that no freeData call can change.
  const std::unordered_set<HDDEDATA> owned = std::move(it->second);
  byInstance().erase(it);
  for (HDDEDATA h : owned) store().take(h);
}

// Missing bytes or a failed add leave h_ null.
LentData::LentData(DWORD instance, SharedBytes bytes, UINT format)
    : h_(bytes ? addData(DataObject{instance, std::move(bytes), format, false}) : nullptr) {}

}  // namespace wp::dde
