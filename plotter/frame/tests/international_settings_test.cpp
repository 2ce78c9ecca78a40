// The international settings: the system's values over the defaults, the program's own decimal symbol and date
// separator once its key exists.
#include <cstring>
#include <string>

#include "axes/length_units.h"
#include "support/regional_settings.h"
#include "documents/program_settings.h"
#include "framebase/international_settings.h"
#include "program_fixture.h"
#include "support/number_utils.h"

namespace {

// Fixture for reading the international settings. A test writes values under the current user's
// registry keys, calls kv_ReadInternationalSettings and looks at the globals it fills. Those
// globals outlive a test, so the fixture puts them back: the two default formats from copies taken
// in SetUp, the regional settings by their own reset, and the length unit to -1, which stands for
// unknown.
class InternationalSettingsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::memcpy(time_format_, g_DefaultTimeFormat, sizeof time_format_);
    std::memcpy(date_format_, g_DefaultDateFormat, sizeof date_format_);
  }
  void TearDown() override {
    kv_ResetRegionalSettings();
    g_LengthUnit = -1;
    std::memcpy(g_DefaultTimeFormat, time_format_, sizeof time_format_);
    std::memcpy(g_DefaultDateFormat, date_format_, sizeof date_format_);
    ProgramTest::TearDown();
  }
  // Sized from the globals themselves, so that the copies in SetUp and TearDown take in the whole
  // arrays, terminators included, even if their size changes.
  char time_format_[sizeof g_DefaultTimeFormat] = {};
  char date_format_[sizeof g_DefaultDateFormat] = {};
  static void SetValue(const char *key_name, const char *name, const char *value) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // RegCreateKeyExA opens the key when it is already there, so a test can set several values, or
    // one value twice, under the same key.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key_name, 0, const_cast<char *>(""), REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // The size of a REG_SZ value includes the terminating zero: "dd.MM.yyyy" has 10 characters and
    // is stored as 11 bytes.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value),
                   static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(key);
  }
  // Tells a missing key, "(no key)", from a key without the value, which gives the empty string
  // the buffer starts with.
  static std::string Value(const char *key_name, const char *name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return "(no key)";
    char value[64] = "";
    DWORD size = sizeof value;
    RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE *>(value), &size);
    RegCloseKey(key);
    return value;
  }
};

TEST_F(InternationalSettingsTest, SystemValuesAndTheProgramsKeyWrittenAtTheFirstStart) {
  const char *intl = "Control Panel\\International";
  SetValue(intl, "sShortDate", "dd.MM.yyyy");
  SetValue(intl, "sDecimal", ",");
  SetValue(intl, "sDate", ".");
  SetValue(intl, "sThousand", "  ");  // longer than its field: the default stays
  SetValue(intl, "iNegCurr", "8");
  SetValue(intl, "sTimeFormat", "HH:mm");
  kv_ReadInternationalSettings();
  EXPECT_STREQ(kv_Regional().DatePicture, "dd.MM.yyyy");
  EXPECT_STREQ(kv_Regional().TimePicture, "HH:mm");
  EXPECT_STREQ(g_DefaultTimeFormat, "HH:mm");       // the time format new documents take
  EXPECT_STREQ(g_DefaultDateFormat, "dd.MM.yyyy");  // and their date format
  EXPECT_STREQ(g_DecimalSymbol, ",");
  // This comma is the default for the thousands separator, not the one set as sDecimal above.
  EXPECT_STREQ(kv_Regional().ThousandsSeparator, ",");
  EXPECT_EQ(kv_Regional().CurrencyNegativeOrder, 8);
  EXPECT_EQ(Value("Software\\Korvex\\International", "sDecimal"), ",");
  EXPECT_EQ(Value("Software\\Korvex\\International", "sDate"), ".");

  // Later changes of the system's symbols no longer reach the two that the program's key holds.
  SetValue(intl, "sDecimal", ".");
  // The short date is not one of the two symbols kept in the program's key, so its change shows
  // that the second read does go back to the system's values.
  SetValue(intl, "sShortDate", "M/d/yyyy");
  kv_ReadInternationalSettings();
  EXPECT_STREQ(g_DecimalSymbol, ",");
  EXPECT_STREQ(kv_Regional().DatePicture, "M/d/yyyy");
}

// The system's measurement system gives the length unit only while nothing has set it.
TEST_F(InternationalSettingsTest, TheMeasurementSystemGivesTheLengthUnitOnlyWhileItIsUnknown) {
  const struct {
    const char *measure;
    int32_t before, after;
  } cases[] = {
      {"0", -1, kLengthMillimeters},
      {"1", -1, kLengthInches},
      {"2", -1, kLengthInches},
      {"0", kLengthCentimeters, kLengthCentimeters},
      {"1", kLengthPoints, kLengthPoints},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.measure) + " over " + std::to_string(c.before));
    SetValue("Control Panel\\International", "iMeasure", c.measure);
    // Set anew for each row, because the read before may have left a unit behind: after the first
    // row it is millimetres, and the second row would then keep that instead of taking inches.
    g_LengthUnit = c.before;
    kv_ReadInternationalSettings();
    EXPECT_EQ(g_LengthUnit, c.after);
  }
}

}  // namespace
