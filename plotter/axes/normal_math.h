// The standard normal distribution behind probability axes: error function, quantile and distribution function,
// the two-sided quantile of the statistics, and the table of probabilities at which probability axes may end.
#ifndef KORVEX_AXES_NORMAL_MATH_H
#define KORVEX_AXES_NORMAL_MATH_H

inline namespace kv_axes {

// Bit of ProbabilityFlags: probabilities are fractions 0..1 (else percentages 0..100).
constexpr int kProbabilityFractions = 4;

double kv_Erf(double x);
// z with NormalCdf(z) = p; 0 for p within 0.001 % of the median or outside 0..100 % (0..1 as fractions).
double kv_InverseNormal(double p, int flags);
// The standard normal distribution function at z, in percent or, with kProbabilityFractions, as a fraction.
double kv_NormalCdf(double z, int flags);
// z > 0 with P(-z < Z < z) = p percent; 0 for p <= 0, 5 for p >= 99.9999.
double kv_TwoSidedNormalZ(double p);
// The table probability at or below v (direction 0) or at or above v (any other direction).
double kv_ProbabilityTickValue(double v, int direction, int flags);

}  // namespace kv_axes

#endif
