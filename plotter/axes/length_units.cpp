#include "axes/length_units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "support/number_utils.h"

inline namespace kv_axes {

namespace {

// How lengths of one unit are written: units to the inch, the text after the number, the rounding step.
struct UnitForm {
  double per_inch;
  const char *suffix;
  double step;
};

constexpr UnitForm kInches{1.0, "\"", 0.001};
constexpr UnitForm kPoints{72.0, " pt", 0.1};
constexpr UnitForm kMillimeters{25.4, " mm", 0.1};
constexpr UnitForm kCentimeters{2.54, " cm", 0.001};

const UnitForm &FormInUse(int inch_mode) {
  switch (kv_LengthUnit()) {
    case kLengthPoints: return inch_mode ? kInches : kPoints;
    case kLengthMillimeters: return kMillimeters;
    case kLengthCentimeters: return kCentimeters;
    default: return kInches;
  }
}

int Write(double number, const UnitForm &form, char *text, size_t size) {
  if (size == 0) return 0;
  const int n = std::snprintf(text, size, "%.7G%s", number, form.suffix);
  if (n < 0) return 0;
  return static_cast<size_t>(n) < size ? n : static_cast<int>(size - 1);
}

// The spellings of a unit suffix and the unit's count to the inch, in the order they are looked for.
struct Suffix {
  const char *spellings[3];
  double per_inch;
};

constexpr Suffix kSuffixes[] = {{{"pt", "PT", nullptr}, 72.0},
                                {{"mm", "MM", nullptr}, 25.4},
                                {{"cm", "CM", nullptr}, 2.54},
                                {{"in", "IN", "\""}, 1.0}};

// The earliest position of one of the suffix's spellings; npos when none occurs.
size_t FindSuffix(std::string_view text, const Suffix &suffix) {
  size_t first = std::string_view::npos;
  for (const char *spelling : suffix.spellings)
    if (spelling != nullptr) first = std::min(first, text.find(spelling));
  return first;
}

// A number in free form that ends at the end of the text, a blank, a comma or a slash; 0 for anything else.
double FreeNumber(std::string_view text) {
  const std::string copy(text);
  size_t length = 0;
  const double value = kv_LeadingNumber(copy.c_str(), length);
  if (length == 0) return 0.0;
  if (length < copy.size() && std::strchr(" ,/", copy[length]) == nullptr) return 0.0;
  return value;
}

}  // namespace

int kv_FormatLength(double inches, char *text, size_t size, int inch_mode) {
  const UnitForm &form = FormInUse(inch_mode);
  return Write(inches * form.per_inch, form, text, size);
}

int kv_FormatLengthMils(int32_t thousandths, char *text, size_t size, int inch_mode) {
  return kv_FormatLength(thousandths / 1000.0, text, size, inch_mode);
}

int kv_FormatLengthMilsRounded(double thousandths, char *text, size_t size, int inch_mode) {
  const UnitForm &form = FormInUse(inch_mode);
  const double number = std::round(thousandths / 1000.0 * form.per_inch / form.step) * form.step;
  return Write(number, form, text, size);
}

void kv_ParseLengthInches(const char *text, size_t size, double &inches) {
  inches = 0.0;
  if (size == 0) return;
  const void *end = std::memchr(text, '\0', size);
  if (end == nullptr) return;
  const std::string_view whole(text, static_cast<size_t>(static_cast<const char *>(end) - text));
  for (const Suffix &suffix : kSuffixes) {
    const size_t p = FindSuffix(whole, suffix);
    if (p == std::string_view::npos) continue;
    inches = p == 0 ? 0.0 : FreeNumber(whole.substr(0, p)) / suffix.per_inch;
    return;
  }
  inches = FreeNumber(whole);
}

void kv_ParseLength(const char *text, size_t size, double &thousandths) {
  double inches = 0.0;
  kv_ParseLengthInches(text, size, inches);
  thousandths = inches * 1000.0;
}

}  // namespace kv_axes
