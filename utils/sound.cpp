// Play: a "WAVE" resource played from memory, waiting until it ends.
#include "utils.h"
#include "winport/mmsystem.h"
#include "winport/resource.h"

extern "C" int Play(HMODULE module, const char *name) {
  HRSRC resource = FindResourceA(module, name, "WAVE");
  if (resource == nullptr) return 0;
  HGLOBAL loaded = LoadResource(module, resource);
  const void *bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return 0;
  const BOOL played = sndPlaySoundA(static_cast<const char *>(bytes), SND_MEMORY | SND_NODEFAULT);
  const BOOL stopped = sndPlaySoundA(nullptr, 0);
  FreeResource(loaded);
  // A sound no player could play is a failure, although stopping succeeds.
  return played && stopped ? 1 : 0;
}
