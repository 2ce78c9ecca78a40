/*
 * Computes the normal distribution from one approximated error function, which the quantiles
 * invert by iteration: kv_InverseNormal with Newton steps, kv_TwoSidedNormalZ by halving an
 * interval. The work is done in percent, and kProbabilityFractions converts on the way in and out.
 * The functions share constants but no changing state.
 */
#include "axes/normal_math.h"

#include <cmath>

inline namespace kv_axes {

namespace {

// Only kv_InverseNormal uses this longer root; merging it with kSqrt2Short would shift results in
// the far decimals.
constexpr double kSqrt2 = 1.414213562373095;
constexpr double kSqrt2Short = 1.41421356237;

// Probabilities, in percent, at which probability axes may start and end; entry i and entry 38 - i add up to 100.
constexpr double kTickTable[38] = {0.0,   0.00001, 0.00005, 0.0001, 0.0005,  0.001,   0.005,    0.01,    0.05, 0.1,
                                   0.2,   0.5,     1,       2,      5,       10,      20,       30,      40,   50,
                                   60,    70,      80,      90,     95,      98,      99,       99.5,    99.8, 99.9,
                                   99.95, 99.99,   99.995,  99.999, 99.9995, 99.9999, 99.99995, 99.99999};

bool Fractions(int flags) { return (flags & kProbabilityFractions) != 0; }

}  // namespace

// Up to 1 a closed form is used, above it a polynomial for the complement. Both work on |x|, and
// the sign returns at the end because the function is odd.
double kv_Erf(double x) {
  double a = std::fabs(x);
  double result;
  if (a <= 1.0) {
    const double k = static_cast<double>(0.147f);
    const double four_over_pi = 1.2732395447351628;
    double a2 = a * a;
    result = std::sqrt(1.0 - std::exp(-a2 * (four_over_pi + k * a2) / (1.0 + k * a2)));
  } else {
    double t = 1.0 / (1.0 + 0.5 * a);
    double poly =
        -a * a - 1.26551223 +
        t * (1.00002368 +
             t * (0.37409196 +
                  t * (0.09678418 +
                       t * (-0.18628806 +
                            t * (0.27886807 +
                                 t * (-1.13520398 + t * (1.48851587 + t * (-0.82215223 + t * 0.17087277))))))));
    result = 1.0 - t * std::exp(poly);
  }
  return x < 0.0 ? -result : result;
}

// Folds p about the median and restores the side last: 97.5 and 2.5 percent both give q = 0.475,
// hence about 1.96 and -1.96.
double kv_InverseNormal(double p, int flags) {
  double percent = Fractions(flags) ? 100.0 * p : p;
  if (std::fabs(percent - 50.0) < 0.001) return 0.0;
  double folded = percent < 50.0 ? 50.0 - percent : percent - 50.0;
  if (folded > 50.0) return 0.0;
  double q = folded / 100.0;
  double z = 0.02;
  for (int steps = 0;; ++steps) {
    double e = 0.5 * kv_Erf(z / kSqrt2);
    if (std::fabs(e - q) < 1e-10 || steps > 20) break;
    // Newton step: the divisor is the normal density, which is the slope of e.
    z += (q - e) / (0.398942280401 * std::exp(-z * z / 2.0));
  }
  double median = Fractions(flags) ? 0.5 : 50.0;
  return p < median ? -z : z;
}

double kv_NormalCdf(double z, int flags) {
  double h = 50.0 * kv_Erf(std::fabs(z) / kSqrt2Short);
  double percent = z >= 0.0 ? 50.0 + h : 50.0 - h;
  return Fractions(flags) ? percent * 0.01 : percent;
}

double kv_TwoSidedNormalZ(double p) {
  if (p <= 0.0) return 0.0;
  if (p >= static_cast<double>(99.9999f)) return 5.0;
  double r = 0.000001;
  double d = 5.0 - 0.000001;
  double f;
  do {
    d /= 2.0;
    f = kv_Erf((r + d) / kSqrt2Short) - p / 100.0;
    // r moves up only while the probability does not exceed p, so it approaches the solution from
    // below; 95 percent ends near 1.96.
    if (f <= 0.0) r += d;
  } while (std::fabs(d) >= 0.000001 && f != 0.0);
  return r;
}

double kv_ProbabilityTickValue(double v, int direction, int flags) {
  double scale = Fractions(flags) ? 0.01 : 1.0;
  double percent = Fractions(flags) ? 100.0 * v : v;
  const double *table = kTickTable;
  double result = table[1];
  if (direction == 0) {
    // Lets a value a hair under an entry count as that entry: 4.9999 is above 5 * 0.9999 = 4.9995
    // and gives 5, not 2.
    const double tolerance = static_cast<double>(0.9999f);
    if (percent >= table[2] * tolerance) {
      for (int i = 3; i <= 37; ++i) {
        if (table[i] * tolerance > percent) {
          result = table[i - 1];
          break;
        }
      }
    }
  } else {
    result = table[37];
    if (percent <= table[36]) {
      for (int i = 35; i >= 1; --i) {
        if (percent > table[i]) {
          result = table[i + 1];
          break;
        }
      }
    }
  }
  return result * scale;
}

}  // namespace kv_axes
