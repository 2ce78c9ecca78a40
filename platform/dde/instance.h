// DDE instances: the callback and flags a program gave DdeInitializeA, its last error, its registered services and
// its conversations. Objects are shared, so a call that ends an instance from inside one of its callbacks leaves the
// callers below intact; they check `alive` once the callback returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winport/ddeml.h"

namespace wp::dde {

struct Conversation;
class Listener;

struct Instance {
  DWORD id = 0;
  PFNCALLBACK callback = nullptr;
  DWORD flags = 0;
  UINT lastError = DMLERR_NO_ERROR;
  bool alive = true;
  std::vector<std::string> services;
  std::unique_ptr<Listener> listener;
  std::vector<std::shared_ptr<Conversation>> conversations;
  // The longest data of an execute and of a poke the instance takes (winport_dde_limit_data).
  uint64_t executeLimit = UINT64_MAX, pokeLimit = UINT64_MAX;

  Instance();
  ~Instance();
};

// A new live instance with the next id.
std::shared_ptr<Instance> createInstance(PFNCALLBACK callback, DWORD flags);
// Ends an instance: its services and conversations end (partners see them end), its names and data are freed.
void endInstance(const std::shared_ptr<Instance> &inst);
std::shared_ptr<Instance> findInstance(DWORD id);
// Records an error for DdeGetLastError; nothing for an unknown instance.
void setError(DWORD id, UINT error);
// Runs the instance's callback.
HDDEDATA callBack(Instance &inst, UINT type, UINT fmt, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                  ULONG_PTR data1 = 0, ULONG_PTR data2 = 0);

}  // namespace wp::dde
