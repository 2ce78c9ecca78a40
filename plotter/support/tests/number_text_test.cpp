#include <gtest/gtest.h>

#include <clocale>

#include "support/number_text.h"

namespace {

struct TextCase {
  std::string got;
  const char *expected;
};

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

TEST(NumberTextTest, DecimalPointIgnoresTheLocale) {
  const char *previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(kv_FormatC("%g", 0.5), "0.5");
  EXPECT_EQ(kv_FieldListReal(0.5), "       0.500000000000000");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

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
