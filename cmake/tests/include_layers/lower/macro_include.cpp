// The include's own form is what the probe shows.
// clang-format off
#define HIGHER_HEADER "../higher/higher.h"
#include HIGHER_HEADER

int MacroIncluded() { return Higher(); }
