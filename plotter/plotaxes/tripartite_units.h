// The fixed unit sets 0..9 of the tripartite grid: the constants A (Z1 = A Y / X, the 45-degree lines) and
// B (Z2 = B X Y, the 135-degree lines) and the labels of the two families. Set 127 is the user's own.
#ifndef KORVEX_PLOTAXES_TRIPARTITE_UNITS_H
#define KORVEX_PLOTAXES_TRIPARTITE_UNITS_H

inline namespace kv_plotaxes {

constexpr int kTripartiteUserUnits = 127;

struct TripartiteUnits {
  double a, b;
  const char *label45, *label135;
};

// The unit set of a ScaleUnits value: 1..9 their own, every other value set 0.
const TripartiteUnits &kv_TripartiteUnits(int set);

}  // namespace kv_plotaxes

#endif
