/*
 * Checks scale type numbers against 1..kScaleTypeCount before using them, so a stored or command
 * value outside that range cannot index past the name table.
 */
#include "axes/scale_types.h"

inline namespace kv_axes {

namespace {

// Indexed directly by scale type, with entry 0 for undefined ones, so the order must follow the
// type numbers.
const char *const kScaleTypeNames[kScaleTypeCount + 1] = {
    "",
    "Linear X - Linear Y",
    "Linear X - Logarithmic Y",
    "Logarithmic X - Linear Y",
    "Logarithmic X - Logarithmic Y",
    "Tripartite Grid",
    "Linear X - Probability Y",
    "Grain Size Distribution",
    "Polar Coordinates",
    "Bar Chart",
    "Logarithmic X - Probability Y",
    "Probability X - Linear Y",
    "Probability X - Logarithmic Y",
    "Probability X - Probability Y",
    "Triangle Plot",
    "N1.85 Hydraulic curve",
    "Mercator Projection",
};

bool Defined(int type) { return type >= 1 && type <= kScaleTypeCount; }

}  // namespace

int kv_EffectiveScaleType(int type) { return Defined(type) ? type : 1; }

const char *kv_ScaleTypeName(int type) { return kScaleTypeNames[Defined(type) ? type : 0]; }

int kv_ScaleTypeFromCommand(int command) {
  // Command 4216 less the base 4215 gives type 1.
  int type = command - kScaleCommandBase;
  return Defined(type) ? type : 1;
}

}  // namespace kv_axes
