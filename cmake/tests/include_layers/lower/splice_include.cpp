// The include's own form is what the probe shows.
// clang-format off
#include ".\
./higher/higher.h"

int SpliceIncluded() { return Higher(); }
