// A small plug-in the module tests load by name.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int winport_test_add(int a, int b) { return a + b; }

// Uses a symbol of the C library, so the plug-in depends on it without exporting it.
extern "C" __attribute__((visibility("default"))) void *winport_test_allocate(size_t size) { return std::malloc(size); }
