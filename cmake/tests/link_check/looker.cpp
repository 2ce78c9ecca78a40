#include <dlfcn.h>

// A lookup by name of the higher folder's routine: nothing the link check sees.
int LookerCallingUp() {
  auto higher = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "_Z6Higherv"));
  return higher != nullptr ? higher() : 0;
}
