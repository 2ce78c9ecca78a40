#include "dde/data_handles.h"

#include <vector>

#include "base/handle_table.h"

namespace wp::dde {
namespace {

HandleStore<DataObject, HandleKind::DdeData> &store() {
  static HandleStore<DataObject, HandleKind::DdeData> s;
  return s;
}

}  // namespace

HDDEDATA addData(DataObject object) { return store().add<HDDEDATA>(std::make_unique<DataObject>(std::move(object))); }

DataObject *findData(HDDEDATA h) { return store().get(h); }

bool freeData(HDDEDATA h) { return store().take(h) != nullptr; }

void freeInstanceData(DWORD instance) {
  std::vector<HDDEDATA> owned;
  handles::forEach(HandleKind::DdeData, [&](uint32_t id, void *object) {
    if (static_cast<DataObject *>(object)->instance == instance) owned.push_back(makeHandle<HDDEDATA>(id));
  });
  for (HDDEDATA h : owned) freeData(h);
}

LentData::LentData(DWORD instance, SharedBytes bytes, UINT format)
    : h_(bytes ? addData(DataObject{instance, std::move(bytes), format, false}) : nullptr) {}

}  // namespace wp::dde
