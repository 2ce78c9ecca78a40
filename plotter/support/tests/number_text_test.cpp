/*
 * Checks the number-to-text functions in two ways: against literal tables, and against the C
 * library's own snprintf over large sets of values. For doubles, TableValues supplies the inputs
 * and Reference turns the library's text into the expected one, which differs only in exponents
 * widened to three digits. Integers and strings need no such step and are compared with snprintf
 * directly. The fixed-width field writers have only literal tables, which pin their width, padding
 * and overflow marks. The snprintf comparisons read the process's numeric locale, so the one test
 * that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/number_text.h"

namespace {

// The text under test is computed while the table is being built, so a table's calls have all run
// before its first comparison.
struct TextCase {
  std::string got;
  const char *expected;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row. The index in
// the message counts from 0 in the order of the table.
void ExpectAll(const std::vector<TextCase> &cases) {
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(NumberTextTest, ExponentsHaveASignAndThreeDigits) {
  ExpectAll({
      {kv_FormatC("%.12G", 1e-5), "1E-005"},
      {kv_FormatC("%.12G", 2.5e20), "2.5E+020"},
      {kv_FormatC("%g", 1e-5), "1e-005"},
      {kv_FormatC("%.12g", 1.5e-300), "1.5e-300"},
      {kv_FormatC("%e", 12345.678), "1.234568e+004"},
      {kv_FormatC("%.7G,%.7G,%d", 0.5, 1e7, 3), "0.5,1E+007,3"},
      {kv_FormatC("%.12G", 123.25), "123.25"},
      {kv_FormatC("%12.3E|", 1e-5), "  1.000E-005|"},
      {kv_FormatC("%-12.3E|", -1e-5), "-1.000E-005 |"},
      {kv_FormatC("%012.3E", 1e5), "001.000E+005"},
      {kv_FormatC("%08X,%08x,0x%04x", 0xC0C0C0, 255, 0xFFFCu & 0xFFFF), "00C0C0C0,000000ff,0xfffc"},
      {kv_FormatC("%s=%5d%%", "n", 42), "n=   42%"},
  });
}

// The C library's text of one value, with the exponent of %e/%g widened to three digits.
std::string Reference(const char *format, double value) {
  // A first call with no buffer returns the length without the NUL, hence the + 1. A fixed buffer
  // would have to hold results such as %.300f of DBL_MAX, which has 309 digits before the point
  // alone.
  std::vector<char> text(static_cast<size_t>(std::snprintf(nullptr, 0, format, value)) + 1);
  std::snprintf(text.data(), text.size(), format, value);
  std::string s = text.data();
  // The sign test below is needed because %a can print e as a hexadecimal digit. There a p, a
  // point or another digit follows it, not a sign, so the text stays as it is. The words inf and
  // nan hold no e.
  const size_t e = s.find_last_of("eE");
  if (e != std::string::npos && e + 1 < s.size() && (s[e + 1] == '+' || s[e + 1] == '-')) {
    // Counts everything after the sign, so the exponent must end the text: 1e-05 has size 5 and e
    // at 1, which leaves 2 digits, and one zero goes in at index 3 to give 1e-005. A format with
    // an exponent plus a field width or trailing text would be widened wrongly here; the table of
    // formats pairs widths with f conversions only.
    const size_t digits = s.size() - e - 2;
    if (digits < 3) s.insert(e + 2, 3 - digits, '0');
  }
  return s;
}

// Hand-picked edge cases come first, then random ones. Several sit where rounding carries into a
// new digit: 9.5 under %.1g becomes 10, whose exponent 1 is no longer below the precision 1, so
// the text switches to 1e+001.
std::vector<double> TableValues() {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           0.125,
                           -0.375,
                           1.0 / 3,
                           0.1,
                           0.1 + 0.2,
                           1e15,
                           1e16,
                           123456789012.5,
                           9.9999999999995e-5,
                           9.5,
                           99.5,
                           0.05,
                           1e-5,
                           2.5e20,
                           -1234.5678,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           DBL_TRUE_MIN,
                           -DBL_TRUE_MIN,
                           1e-310,
                           inf,
                           -inf,
                           nan,
                           -nan,
                           999999999999.5,
                           0.000123456789012345,
                           1e100,
                           1e-100,
                           4.35,
                           5e-324};
  // The fixed seed makes the raw bit patterns the same on each run, so a mismatch can be
  // reproduced.
  std::mt19937_64 rng(20261213);
  for (int i = 0; i < 3000; ++i) {  // any bit pattern: denormals, NaNs with payloads, both extremes
    const uint64_t bits = rng();
    double d;
    // Copying the bytes is the defined way to read an integer's bits as a double; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&d, &bits, sizeof d);
    v.push_back(d);
  }
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 308);
  // Powers below about 1e-308 are denormal, and a mantissa near 10 times 1e308 overflows to
  // infinity; both are valid inputs for the comparison.
  for (int i = 0; i < 3000; ++i) v.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
  std::uniform_int_distribution<int> small(-20000, 20000);
  // Eighths have at most three decimals and are exact in binary, so a shorter precision can meet a
  // true tie: 20 / 8 is 2.5, which %.0f rounds to the even 2.
  for (int i = 0; i < 1000; ++i) v.push_back(small(rng) / 8.0);  // exact binary ties at every precision
  return v;
}

// Runs each format over each value, more than two hundred thousand pairs. The comparison is
// between texts, so NaN, which is unequal to itself as a number, needs no special case.
TEST(NumberTextTest, DoublesMatchTheCLibrary) {
  static const char *const kFormats[] = {
      "%.12G", "%.12g", "%g",      "%G",       "%e",   "%E",     "%.0e",   "%.3e",   "%.17g",  "%.20e", "%.1g",
      "%.0g",  "%.0G",  "%f",      "%F",       "%.0f", "%.3f",   "%.15f",  "%.40f",  "%12.4f", "%#g",   "%#.0e",
      "%+.5e", "% .7G", "%010.3f", "%-12.3f|", "%+f",  "%.300f", "%.600e", "%.400g", "%a",     "%.3A",  "%12.3F"};
  const std::vector<double> values = TableValues();
  int mismatches = 0;
  for (const char *format : kFormats)
    for (double v : values) {
      const std::string want = Reference(format, v), got = kv_FormatC(format, v);
      if (got == want) continue;
      // Prints the first ten mismatches but counts the rest too, so a broad failure stays
      // readable. The hexfloat form shows the exact value, which a rounded decimal would hide.
      if (++mismatches <= 10) ADD_FAILURE() << format << " of " << std::hexfloat << v << ": " << got << " != " << want;
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(kv_FormatC("%.12G,%.12G", 0.001, -1234.5678), "0.001,-1234.5678");
}

TEST(NumberTextTest, IntegersAndTextMatchTheCLibrary) {
  std::mt19937_64 rng(7);
  std::vector<long long> values = {0, 1, -1, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN, 42, -42};
  // The random shift spreads the values over all magnitudes: a shift of 60 leaves four bits, from
  // -8 to 7, where unshifted 64-bit numbers would nearly all be huge.
  for (int i = 0; i < 500; ++i) values.push_back(static_cast<long long>(rng()) >> (rng() % 64));
  char want[256];
  for (long long v : values) {
    // The argument's type has to match the length in the format, so each group gets its own
    // narrowed copy. Narrowing adds edge cases: LLONG_MAX becomes -1 as an int.
    const int i = static_cast<int>(v);
    const long l = static_cast<long>(v);
    for (const char *format : {"%d", "%i", "%5d", "%-5d|", "%05d", "%+d", "%.3d", "%x", "%X", "%o", "%u"}) {
      std::snprintf(want, sizeof want, format, i);
      EXPECT_EQ(kv_FormatC(format, i), want) << format << " " << i;
    }
    for (const char *format : {"%ld", "%8ld", "%lx"}) {
      std::snprintf(want, sizeof want, format, l);
      EXPECT_EQ(kv_FormatC(format, l), want) << format << " " << l;
    }
    for (const char *format : {"%lld", "%-22lld|", "%llu"}) {
      std::snprintf(want, sizeof want, format, v);
      EXPECT_EQ(kv_FormatC(format, v), want) << format << " " << v;
    }
  }
  // Widths and precisions given by * may be negative: a width of -4 means left-justified in 4, and
  // a precision of -1 counts as not given, so 0.5 prints with six decimals.
  ExpectAll({
      {kv_FormatC("[%s|%8s|%-8s|%.2s]", "abc", "abc", "abc", "abc"), "[abc|     abc|abc     |ab]"},
      {kv_FormatC("%c%3c%%", 'x', 'y'), "x  y%"},
      {kv_FormatC("%*d|%-*d|%.*f", 5, 1, 4, 2, 2, 0.125), "    1|2   |0.12"},
      {kv_FormatC("%*d|%.*f", -4, 7, -1, 0.5), "7   |0.500000"},
      {kv_FormatC("no conversions"), "no conversions"},
  });
  const std::string wide = kv_FormatC("%700d|", 3);  // wider than the stack buffer
  // 700 columns plus the bar; the 3 stands at index 699, so the tail from 696 is three blanks, the
  // digit and the bar.
  EXPECT_EQ(wide.size(), 701u);
  EXPECT_EQ(wide.substr(696), "   3|");
}

TEST(NumberTextTest, DecimalPointIgnoresTheLocale) {
  const char *previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  std::string saved = previous ? previous : "C";
  // A failed call leaves the locale unchanged, so skipping here has nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(kv_FormatC("%g", 0.5), "0.5");
  EXPECT_EQ(kv_FieldListReal(0.5), "       0.500000000000000");
  // The checks above are non-fatal, so this line runs even after a mismatch; a comma locale left
  // in force would change what snprintf gives the other tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// A number that does not fit fills its field with asterisks, and the sign takes a column: -999
// fits four, -1000 does not. Zero filling has no form for a negative number, so -1 gives asterisks
// although it would fit.
TEST(NumberTextTest, IntegerFields) {
  ExpectAll({
      {kv_FieldInt(1, 2), " 1"},
      {kv_FieldInt(-3, 2), "-3"},
      {kv_FieldInt(100, 2), "**"},
      {kv_FieldInt(12345, 4), "****"},
      {kv_FieldInt(-999, 4), "-999"},
      {kv_FieldInt(-1000, 4), "****"},
      {kv_FieldInt(1, 6), "     1"},
      {kv_FieldInt(7, 12), "           7"},
      {kv_FieldZeroFilled(30, 4), "0030"},
      {kv_FieldZeroFilled(13, 4), "0013"},
      {kv_FieldZeroFilled(-1, 4), "****"},
      {kv_FieldZeroFilled(10000, 4), "****"},
      {kv_FieldZeroFilled(0, 2), "00"},
      {kv_FieldZeroFilled(5, 3), "005"},
      {kv_FieldLogical(true), "           T"},
      {kv_FieldLogical(false), "           F"},
      {kv_FieldHex8(-1), "FFFFFFFF"},
      {kv_FieldHex8(255), "000000FF"},
  });
}

// Every field is 24 characters with 15 decimals. The form depends on size: 0.00048828125 and
// 999999.5 are written plainly, 0.0004 and 1e6 with a D exponent, and zero stays plain.
TEST(NumberTextTest, ListReals) {
  ExpectAll({
      {kv_FieldListReal(0.5), "       0.500000000000000"},
      {kv_FieldListReal(0.0), "       0.000000000000000"},
      {kv_FieldListReal(-2.25), "      -2.250000000000000"},
      {kv_FieldListReal(1e6), "  1.000000000000000D+006"},
      {kv_FieldListReal(0.0004), "  4.000000000000000D-004"},
      {kv_FieldListReal(12345678.9012345), "  1.234567890123450D+007"},
      {kv_FieldListReal(0.00048828125), "       0.000488281250000"},
      {kv_FieldListReal(999999.5), "  999999.500000000000000"},
      {kv_FieldListReal(-1e-300), " -1.000000000000000D-300"},
  });
}

TEST(NumberTextTest, GeneralTenField) {
  ExpectAll({
      {kv_FieldGeneral10(0.75), "0.7500    "},
      {kv_FieldGeneral10(12.5), " 12.50    "},
      {kv_FieldGeneral10(1234), " 1234.    "},
      {kv_FieldGeneral10(0.05), "0.5000E-01"},
      {kv_FieldGeneral10(0.0), "0.0000E+00"},
      {kv_FieldGeneral10(-0.75), "-.7500    "},
      {kv_FieldGeneral10(20000), "0.2000E+05"},
      {kv_FieldGeneral10(-0.05), "-.5000E-01"},
  });
}

// Eight digits in 14 columns, or six in 13. A three-digit exponent pushes out the letter E: 1e-200
// is 0.1 times 10 to the -199, written 0.10000000-199.
TEST(NumberTextTest, SettingsGeneralFields) {
  ExpectAll({
      {kv_FieldGeneral14(6.0), " 6.0000000    "},
      {kv_FieldGeneral14(1.5), " 1.5000000    "},
      {kv_FieldGeneral14(12345678), " 12345678.    "},
      {kv_FieldGeneral14(1234567890), "0.12345679E+10"},
      {kv_FieldGeneral14(0.0), "0.00000000E+00"},
      {kv_FieldGeneral14(1e-200), "0.10000000-199"},
      {kv_FieldGeneral13(0.5), " 0.500000    "},
      {kv_FieldGeneral13(1e7), " 0.100000E+08"},
  });
}

}  // namespace
