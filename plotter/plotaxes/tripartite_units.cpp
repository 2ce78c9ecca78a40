/*
 * Holds the fixed unit sets of the tripartite grid and looks them up by number.
 */
#include "plotaxes/tripartite_units.h"

inline namespace kv_plotaxes {

namespace {

constexpr double kHertz = 0.15915494309189535;  // 1 / (2 pi)

// Sets 5 to 9 repeat 0 to 4 with constants and labels swapped between the two line families.
constexpr TripartiteUnits kSets[10] = {
    {kHertz, 0.016273972014617357, "in.", "g"}, {kHertz, 0.19528766417540827, "ft.", "g"},
    {kHertz, 0.0006407065926875728, "mm", "g"}, {kHertz, 0.006407065926875729, "cm", "g"},
    {kHertz, 0.6407065926875729, "m", "g"},     {0.016273972014617357, kHertz, "g", "in."},
    {0.19528766417540827, kHertz, "g", "ft."},  {0.0006407065926875728, kHertz, "g", "mm"},
    {0.006407065926875729, kHertz, "g", "cm"},  {0.6407065926875729, kHertz, "g", "m"},
};

}  // namespace

// The range check keeps the index inside the table for every number, negative ones included.
const TripartiteUnits &kv_TripartiteUnits(int set) { return kSets[set >= 1 && set <= 9 ? set : 0]; }

}  // namespace kv_plotaxes
