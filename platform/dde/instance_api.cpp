// DdeInitializeA, DdeUninitialize, DdeGetLastError and DdeNameService.
#include <strings.h>

#include <algorithm>

#include "dde/atoms.h"
#include "dde/instance.h"
#include "dde/rendezvous.h"
#include "dde/server.h"

using namespace wp::dde;

namespace {

// The filters a later DdeInitializeA may change on a running instance; the APPCMD_ bits stay as
// first given.
constexpr DWORD kCallbackFlags = CBF_FAIL_ALLSVRXACTIONS | CBF_SKIP_ALLNOTIFICATIONS | CBF_SKIP_DISCONNECTS;
constexpr DWORD kKnownFlags = kCallbackFlags | APPCMD_CLIENTONLY | APPCMD_FILTERINITS;

bool sameName(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Lists the instance's services for clients, or stops serving when none is left.
bool publish(const std::shared_ptr<Instance> &inst) {
  if (inst->services.empty()) {
    // This destroys the Listener, whose destructor removes the socket and the names file, so
    // clients no longer find the instance.
    stopServing(*inst);
    return true;
  }
  // startServing returns at once when a listener exists, so a further registration only rewrites
  // the names file with the whole list.
  return startServing(inst) && inst->listener->publish(inst->services);
}

}  // namespace

extern "C" {

UINT WINAPI DdeInitializeA(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes) {
  if (!pidInst || !pfnCallback || ulRes != 0 || (afCmd & ~kKnownFlags)) return DMLERR_INVALIDPARAMETER;
  if (*pidInst != 0) {  // a running instance changes its callback filters
    const std::shared_ptr<Instance> inst = findInstance(*pidInst);
    if (!inst) return DMLERR_INVALIDPARAMETER;
    // An instance started with APPCMD_CLIENTONLY stays client-only even when afCmd now lacks that
    // bit.
    inst->flags = (inst->flags & ~kCallbackFlags) | (afCmd & kCallbackFlags);
    return DMLERR_NO_ERROR;
  }
  *pidInst = createInstance(pfnCallback, afCmd)->id;
  return DMLERR_NO_ERROR;
}

BOOL WINAPI DdeUninitialize(DWORD idInst) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst) return FALSE;
  endInstance(inst);
  return TRUE;
}

UINT WINAPI DdeGetLastError(DWORD idInst) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst) return DMLERR_DLL_NOT_INITIALIZED;
  // Reading the error clears it: a second call in a row returns DMLERR_NO_ERROR.
  const UINT error = inst->lastError;
  inst->lastError = DMLERR_NO_ERROR;
  return error;
}

HDDEDATA WINAPI DdeNameService(DWORD idInst, HSZ hsz1, HSZ, UINT afCmd) {
  const std::shared_ptr<Instance> inst = findInstance(idInst);
  if (!inst) return nullptr;
  const auto fail = [&](UINT error) -> HDDEDATA {
    setError(idInst, error);
    return nullptr;
  };
  if (inst->flags & APPCMD_CLIENTONLY) return fail(DMLERR_DLL_USAGE);
  // With DNS_FILTERON alone the command is 0: nothing is registered or published, and the call
  // succeeds.
  const UINT command = afCmd & (DNS_REGISTER | DNS_UNREGISTER);
  // Connections reach an instance only for the services it registered: filtering cannot be turned off.
  if ((afCmd & ~UINT{DNS_REGISTER | DNS_UNREGISTER | DNS_FILTERON}) || command == (DNS_REGISTER | DNS_UNREGISTER))
    return fail(DMLERR_INVALIDPARAMETER);
  std::string name;
  // A null hsz1 leaves the name empty, which unregisters all services under DNS_UNREGISTER and is
  // an error under DNS_REGISTER.
  if (hsz1 && !atomName(hsz1, name)) return fail(DMLERR_INVALIDPARAMETER);
  auto &list = inst->services;
  const auto it = std::find_if(list.begin(), list.end(), [&](const std::string &s) { return sameName(s, name); });
  if (command == DNS_REGISTER) {
    if (name.empty()) return fail(DMLERR_INVALIDPARAMETER);
    // A name already listed in other letter case is not added again, yet the list is still
    // published and the call succeeds.
    if (it == list.end()) list.push_back(name);
  } else if (command == DNS_UNREGISTER) {
    if (name.empty())
      list.clear();
    else if (it != list.end())
      list.erase(it);
    else
      return fail(DMLERR_INVALIDPARAMETER);
  }
  if (command && !publish(inst)) return fail(DMLERR_SYS_ERROR);
  // Only a non-null mark of success; it names no data object and must not be used as a data
  // handle.
  return reinterpret_cast<HDDEDATA>(uintptr_t{1});
}

}  // extern "C"
