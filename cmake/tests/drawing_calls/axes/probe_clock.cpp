// A file of the same drawing folder that changes the settings through the other file's routine.
#include "axes/probe_regional.h"

inline namespace kv_axes {

void kv_ProbePutClockInForce() { kv_ChangeRegional().DateSeparator[0] = '.'; }

}  // namespace kv_axes
