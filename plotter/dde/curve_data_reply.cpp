/*
 * Turns one curve into tab-separated text, a line per point, and hands it to DDE. Each number is
 * first set right-aligned in 14 characters, and the reply drops that padding again while joining
 * the parts. Counts are checked against the blocks first, because the points are read straight
 * from them.
 */
#include "dde/curve_data_reply.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dde/dde_names.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"

inline namespace kv_dde {

namespace {

// The value's text before it is right-aligned: at most 14 characters.
std::string GeneralNumberText(double value) {
  if (value == 0) return "0.0000000E+00";
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", value);  // d.dddddde+XX, rounded to 7 digits
  // Read from the rounded text, so 9999999.6, which rounds to 1.000000e+07, counts as exponent 7
  // and takes the scientific form.
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char text[64];
  if (exponent >= -1 && exponent <= 6) {
    // Keeps seven significant digits: 12.5 has exponent 1 and gives 12.50000. The four blanks fill
    // the exponent's place.
    std::snprintf(text, sizeof text, "%.*f%s    ", 6 - exponent, value, exponent == 6 ? "." : "");
    return text;
  }
  const bool negative = scientific[0] == '-';
  const char *digits = scientific + (negative ? 1 : 0);
  // Moving the point before the first digit raises the exponent by one: 1.234568e+09 becomes
  // 0.1234568E+10. Three-digit exponents drop the E to keep the width.
  const int e = exponent + 1;
  const int magnitude = e < 0 ? -e : e;
  std::snprintf(text, sizeof text, "%s0.%c%.6s%s%c%0*d", negative ? "-" : "", digits[0], digits + 2,
                magnitude < 100 ? "E" : "", e < 0 ? '-' : '+', magnitude < 100 ? 2 : 3, magnitude);
  return text;
}

}  // namespace

void kv_FormatGeneralNumber(double value, char (&out)[15]) {
  const std::string text = GeneralNumberText(value);
  const size_t length = std::min<size_t>(text.size(), 14);
  std::memset(out, ' ', 14 - length);
  std::memcpy(out + 14 - length, text.data(), length);
  out[14] = '\0';
}

HDDEDATA kv_DdeCurveDataReply(int document, int curve, UINT format, HSZ item) {
  if (format != CF_TEXT && format != 0) return nullptr;
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || curve < 1 || curve > doc->NumCurves || curve > kMaxCurves || doc->XData == nullptr ||
      doc->YData == nullptr)
    return nullptr;
  const int points = doc->NumPoints[curve];
  if (points < 0 || points > doc->CurvePoints || curve > doc->CurveCapacity) return nullptr;
  // At most 14 + 1 + 14 + 2 characters a point, plus a closing zero; what stripped blanks leave
  // over stays zero.
  std::vector<char> text(static_cast<size_t>(points) * 31 + 1, '\0');
  size_t at = 0;
  char x[15], y[15];
  for (int i = 1; i <= points; ++i) {
    kv_FormatGeneralNumber(kv_X(*doc, i, curve), x);
    kv_FormatGeneralNumber(kv_Y(*doc, i, curve), y);
    for (const char *part : {static_cast<const char *>(x), "\t", static_cast<const char *>(y), "\r\n"})
      for (const char *p = part; *p != '\0'; ++p)
        if (*p != ' ') text[at++] = *p;
  }
  // DDE copies the buffer into the handle, so the local vector may end here.
  return DdeCreateDataHandle(kv_Dde().Instance, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()),
                             0, item, CF_TEXT, 0);
}

}  // namespace kv_dde
