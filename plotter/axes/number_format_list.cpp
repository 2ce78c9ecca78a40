/*
 * Keeps a single table of format codes and display names and searches it in both directions. A
 * row's place in the table is its list position, so the order shown to the user is set here alone
 * and is independent of the numeric codes. Lookups outside the table fall back to 0 or an empty
 * name instead of failing.
 */
#include "axes/number_format_list.h"

#include <array>
#include <cstddef>

inline namespace kv_axes {

namespace {

struct Choice {
  int code;
  const char *name;
};

// Moving a row changes the list position of its code but not the code itself: position 4 holds
// code 18. The codes must match NumberFormatCode. The array size is fixed by kNumberFormatChoices,
// so a surplus row does not compile, while a missing one would leave a last entry with code 0 and
// a null name.
constexpr std::array<Choice, kNumberFormatChoices> kChoices = {{{0, "Default format"},
                                                                {12, "None"},
                                                                {1, "Scientific"},
                                                                {11, "Powers of 10"},
                                                                {18, "Engineering"},
                                                                {15, "Percent"},
                                                                {3, "Currency 1"},
                                                                {4, "Currency 2"},
                                                                {5, "Time of day (hours)"},
                                                                {20, "Time of day (fractional days)"},
                                                                {6, "Calendar Date"},
                                                                {13, "Date and Time"},
                                                                {10, "Day of the week"},
                                                                {9, "Month"},
                                                                {19, "Elapsed time"},
                                                                {2, "Fractions"},
                                                                {21, "Fractions, no reduction"},
                                                                {7, "Pi Multiples"},
                                                                {8, "Pi Fractions"},
                                                                {16, "Degrees, Minutes"},
                                                                {17, "Degrees, Minutes, Seconds"},
                                                                {14, "Hexadecimal"}}};

}  // namespace

// The range is tested before the cast, since a negative position would turn into a huge index.
int kv_NumberFormatFromListPos(int position) {
  return position >= 0 && position < kNumberFormatChoices ? kChoices[static_cast<std::size_t>(position)].code : 0;
}

int kv_ListPosFromNumberFormat(int code) {
  for (std::size_t k = 0; k < kChoices.size(); ++k)
    if (kChoices[k].code == code) return static_cast<int>(k);
  // Position 0 is also the place of the default format, so a caller cannot tell an unlisted code
  // such as 30 from code 0.
  return 0;
}

// The names are string literals: they stay valid for the whole run and must not be freed.
const char *kv_NumberFormatName(int code) {
  for (const Choice &c : kChoices)
    if (c.code == code) return c.name;
  return "";
}

}  // namespace kv_axes
