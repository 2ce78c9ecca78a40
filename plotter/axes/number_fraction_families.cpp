// The fraction families of the number formatter: simple fractions and fractions of pi.
#include <cmath>
#include <cstdint>

#include "axes/number_families.h"
#include "axes/number_format.h"
#include "axes/number_rules.h"
#include "support/regional_settings.h"
#include "support/number_text.h"

inline namespace kv_axes {

namespace {

constexpr double kPi = 3.141592653589793;
// Both lists ascend, and the search replaces its choice only for a smaller error, so on an equal
// error the smaller denominator wins.
const int kFractionDenominators[] = {2, 3, 4, 5, 6, 8, 10, 12, 15, 16, 20, 24, 25, 30, 32, 40, 50, 60, 64};
// Starts with 1 so that whole multiples of pi are found at once; the list above needs no 1 because
// its caller splits off the whole part first.
const int kPiDenominators[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 32, 64};

double Fraction(double x) { return x - std::trunc(x); }

// The first denominator whose multiple of f lies closest to a whole number, relative to the denominator.
template <size_t N>
int BestDenominator(const int (&denominators)[N], double f) {
  // Starts above any possible error, so the first denominator is always taken. For f = 0.75, 2
  // gives 0.5 / 2 = 0.25, 3 gives 0.25 / 3 = 0.083 and 4 gives 0, which ends the search.
  double best_error = 100.0;
  int best = denominators[0];
  for (int d : denominators) {
    double e = Fraction(d * f);
    if (e > 0.5) e = 1.0 - e;
    e /= d;
    if (e < best_error) {
      best_error = e;
      best = d;
    }
    if (best_error == 0.0) break;
  }
  return best;
}

// Numerator of den x f to the nearest whole number (fractional parts of exactly one half go down).
int64_t NumeratorOf(int den, double f) {
  double x = den * f;
  return static_cast<int64_t>(std::trunc(x)) + (Fraction(x) > 0.5 ? 1 : 0);
}

// Repeats until no prime divides both: 24/64 becomes 12/32, 6/16, then 3/8. A numerator of 0 is
// divisible by every prime, so den loses all its listed factors. den must not be 0, because 0/0
// would never stop dividing.
void Reduce(int64_t &num, int64_t &den, const int *primes, size_t count) {
  bool divided = true;
  while (divided) {
    divided = false;
    for (size_t i = 0; i < count; ++i) {
      int64_t p = primes[i];
      if (num % p == 0 && den % p == 0) {
        num /= p;
        den /= p;
        divided = true;
      }
    }
  }
}

bool Reduces(int code) { return code == kFormatFractions || code == kFormatFractionsPlain; }
bool Plain(int code) { return code == kFormatFractionsPlain || code == kFormatFractionsUnreducedPlain; }

}  // namespace

std::string kv_FractionFamily(const NumberRequest &r) {
  if (std::fabs(r.value) > 999999999.0) return "##########";
  // Works on the magnitude; the sign comes back only when the text is put together.
  int64_t ip = static_cast<int64_t>(std::trunc(r.a));
  double f = Fraction(r.a);
  int64_t num = 0;
  int64_t den = 0;
  static const int kPrimes[] = {2, 3, 5, 7};
  // A step so fine that its denominator would not fit 32 bits leaves the denominator to the search.
  if (r.step != 0.0 && 1.0 / r.step < 2147483647.0) {
    // A step that is one over a whole number sets the denominator for all its ticks: 0.25 gives 4,
    // and 0.3333333 gives 3.0000003 and so 3. A step of 0.7 gives 1.43, which leaves den at 0 for
    // the search.
    double q = 1.0 / r.step;
    double fraction = Fraction(q);
    if (fraction < 0.0001)
      den = static_cast<int64_t>(std::trunc(q));
    else if (fraction > 0.9999)
      den = static_cast<int64_t>(std::trunc(q)) + 1;
  }
  if (den != 0) {
    num = std::llabs(std::llround(static_cast<double>(den) * f));
  } else if (f != 0.0) {
    den = BestDenominator(kFractionDenominators, f);
    num = NumeratorOf(static_cast<int>(den), f);
  }
  // Rounding can fill the fraction up: 2.999 with a step of 0.25 gives 4/4, which carries into the
  // whole part as 3.
  if (num != 0 && std::llabs(num) == den) {
    ++ip;
    num = 0;
  } else if (num != 0 && Reduces(r.code)) {
    Reduce(num, den, kPrimes, 4);
  }
  if (den == 1) {
    ip += std::llabs(num);
    num = 0;
  }
  if (r.value < 0.0) ip = -ip;
  num = std::llabs(num);
  // A whole part of 0 cannot carry a minus sign, so it is put before the numerator: -0.25 gives
  // -1/4 in the plain form, while -2.25 gives -2-1/4 with the sign from ip.
  const char *sign = r.value < 0.0 ? "-" : "";
  std::string whole = kv_FormatC("%lld", static_cast<long long>(ip));
  // Grouping comes before the fraction is appended, so it sees whole-number digits only.
  if (r.separators != 0 && ip != 0) kv_GroupThousands(whole, kv_Regional().ThousandsSeparator[0], '.');
  long long n = num, d = den;
  if (num == 0) return whole;
  if (ip == 0)
    return Plain(r.code) ? kv_FormatC("%s%lld/%lld", sign, n, d) : kv_FormatC("{\\u%s%lld}/{\\d%lld}", sign, n, d);
  return Plain(r.code) ? whole + kv_FormatC("-%lld/%lld", n, d) : whole + kv_FormatC("-{\\u%lld}/{\\d%lld}", n, d);
}

// Ignores the step and keeps improper fractions: a value of about 4.712 is 1.5 times pi, so den is
// 2, num is 3 and the text reads three pi over two.
std::string kv_PiFractionFamily(const NumberRequest &r) {
  double q = r.a / kPi;
  int64_t den = BestDenominator(kPiDenominators, q);
  int64_t num = NumeratorOf(static_cast<int>(den), q);
  if (r.value < 0.0) num = -num;
  static const int kPrimes[] = {5, 3, 2};
  // The primes cover every factor in kPiDenominators, so a numerator of 0 always brings den down
  // to 1 and is written as "0" below.
  Reduce(num, den, kPrimes, 3);
  long long n = num, d = den;
  if (den == 1) {
    if (num == -1) return "-{\\sp}";
    if (num == 0) return "0";
    if (num == 1) return "{\\sp}";
    return kv_FormatC("%lld{\\sp}", n);
  }
  if (num == 1) return kv_FormatC("{\\sp}/%lld", d);
  if (num == -1) return kv_FormatC("-{\\sp}/%lld", d);
  return kv_FormatC("%lld{\\sp}/%lld", n, d);
}

}  // namespace kv_axes
