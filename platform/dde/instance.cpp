/*
 * Holds the process's DDE instances in one map from id to shared object, through which the API
 * calls turn an id back into its instance. Creating adds an entry and ending takes it out, while
 * whoever holds a shared pointer keeps the object itself.
 */
#include "dde/instance.h"

#include <map>

#include "dde/atoms.h"
#include "dde/conversation.h"
#include "dde/data_handles.h"
#include "dde/rendezvous.h"
#include "dde/server.h"

namespace wp::dde {
namespace {

// Never destroyed: instances still alive at exit keep their descriptors, which outlive no static of the loop.
std::map<DWORD, std::shared_ptr<Instance>> &instances() {
  static auto *map = new std::map<DWORD, std::shared_ptr<Instance>>;
  return *map;
}

}  // namespace

Instance::Instance() = default;
Instance::~Instance() = default;

std::shared_ptr<Instance> createInstance(PFNCALLBACK callback, DWORD flags) {
  // The first id is 1, since DdeInitializeA reads a 0 as the request for a new instance.
  static DWORD lastId = 0;
  auto inst = std::make_shared<Instance>();
  inst->id = ++lastId;
  inst->callback = callback;
  inst->flags = flags;
  instances()[inst->id] = inst;
  return inst;
}

void endInstance(const std::shared_ptr<Instance> &inst) {
  // Marked dead and taken out of the map before anything closes, so code reached meanwhile no
  // longer finds the instance by its id.
  inst->alive = false;
  instances().erase(inst->id);
  stopServing(*inst);
  // The loop walks a copy, so a change to the instance's own list during the closing cannot
  // invalidate its iterators.
  const std::vector<std::shared_ptr<Conversation>> list = inst->conversations;
  for (const auto &c : list) {
    closeConversation(c, false);
    forgetConversation(c);
  }
  releaseOwner(inst->id);
  freeInstanceData(inst->id);
}

std::shared_ptr<Instance> findInstance(DWORD id) {
  auto it = instances().find(id);
  return it == instances().end() ? nullptr : it->second;
}

void setError(DWORD id, UINT error) {
  if (auto inst = findInstance(id)) inst->lastError = error;
}

HDDEDATA callBack(Instance &inst, UINT type, UINT fmt, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR data1,
                  ULONG_PTR data2) {
  return inst.callback(type, fmt, conv, hsz1, hsz2, data, data1, data2);
}

}  // namespace wp::dde
