// The string handle calls.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "dde/atoms.h"
#include "dde/instance.h"
#include "dde/wire.h"

using namespace wp::dde;

namespace {

// Creates, keeps, frees, reads and compares string handles on top of the atom functions. Calls
// that take an instance id look the instance up first; an unknown id is reported by the return
// value alone, since setError records against an instance. Other refusals also leave an error
// code, except that an empty name simply gives the null handle.
bool ansiCodePage(int codePage) { return codePage == 0 || codePage == CP_WINANSI; }

}  // namespace

extern "C" {

HSZ WINAPI DdeCreateStringHandleA(DWORD idInst, LPCSTR psz, int iCodePage) {
  if (!findInstance(idInst)) return nullptr;
  if (!psz || !ansiCodePage(iCodePage) || std::strlen(psz) > kMaxName) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  if (!psz[0]) return nullptr;  // the empty name is the null handle
  HSZ h = addAtom(idInst, psz);
  if (!h) setError(idInst, DMLERR_MEMORY_ERROR);
  return h;
}

BOOL WINAPI DdeFreeStringHandle(DWORD idInst, HSZ hsz) {
  if (!findInstance(idInst)) return FALSE;
  if (releaseAtom(idInst, hsz)) return TRUE;
  setError(idInst, DMLERR_INVALIDPARAMETER);
  return FALSE;
}

BOOL WINAPI DdeKeepStringHandle(DWORD idInst, HSZ hsz) {
  if (!findInstance(idInst)) return FALSE;
  if (keepAtom(idInst, hsz)) return TRUE;
  setError(idInst, DMLERR_INVALIDPARAMETER);
  return FALSE;
}

DWORD WINAPI DdeQueryStringA(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage) {
  if (!findInstance(idInst)) return 0;
  std::string name;
  if (!ansiCodePage(iCodePage) || (hsz && !atomName(hsz, name))) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return 0;
  }
  if (!psz) return static_cast<DWORD>(name.size());
  if (cchMax == 0) return 0;
  // One byte of cchMax is kept for the terminator, and the result leaves it out: a five-letter
  // name with cchMax 4 copies three characters and returns 3.
  const size_t n = std::min<size_t>(name.size(), cchMax - 1);
  std::memcpy(psz, name.data(), n);
  psz[n] = '\0';
  return static_cast<DWORD>(n);
}

int WINAPI DdeCmpStringHandles(HSZ hsz1, HSZ hsz2) {
  if (hsz1 == hsz2) return 0;
  std::string a, b;
  atomName(hsz1, a);
  atomName(hsz2, b);
  // Case is ignored, so two different handles can still compare equal.
  const int r = strcasecmp(a.c_str(), b.c_str());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // extern "C"
