/*
 * Turns a value into blank-padded text in three stages. The entry point gathers the document's
 * settings into a context and the arguments into a request, WorkingCode picks the code whose
 * family can show the value, and that family builds the string. Only the entry point writes into
 * the caller's buffer. The request points to a context on the entry point's stack, so a family
 * must not keep either of them after it returns.
 */
#include "axes/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "axes/fixed_text.h"
#include "axes/number_families.h"
#include "documents/document_table.h"
#include "support/number_utils.h"
#include "support/text_utils.h"
#include "support/support_reads.h"

inline namespace kv_axes {

namespace {

constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483647.0;

// A default-family code without the switch to scientific notation.
constexpr int kPlainDefault = 22;

// Without a document the pictures stay empty and the hex settings stay zero; the two-line switch
// and the decimal symbol are set in either case.
NumberFormatContext ContextOf(const NumberSource &source) {
  NumberFormatContext context{};
  context.split_date_time = source.splitDateTime;
  context.decimal_symbol = source.pointDecimal ? '.' : kv_DecimalSymbol();
  const PlotDocument *doc = source.doc;
  if (doc == nullptr) return context;
  // The whole field is copied, so a picture that fills all 32 characters arrives without a NUL,
  // and readers must bound their scan by the array's size.
  std::memcpy(context.date_format, doc->DateFormat, sizeof context.date_format);
  std::memcpy(context.time_format, doc->TimeFormat, sizeof context.time_format);
  context.hex_digits = doc->HexSize;
  context.hex_prefix = doc->HexPrefix;
  return context;
}

// The code whose family writes the value.
int WorkingCode(const NumberRequest &r) {
  int code = r.code;
  // Comes first because NaN fails every comparison and would slip through the range tests below.
  if (!std::isfinite(r.value)) return kPlainDefault;
  bool outside_int32 = r.value < kInt32Low || r.value > kInt32High;
  // Whole parts that do not fit 32 bits go to the default family.
  if (outside_int32 && (code == kFormatHex || code == kFormatPiFractions || code == kFormatDegreesMinutes ||
                        code == kFormatDegreesMinutesSeconds || code == kFormatElapsed))
    return kPlainDefault;
  // Magnitudes from 0.00001 up to just below 1e7 stay plain: 9999999 does, 10000000 goes to
  // scientific. The test for a above 0 keeps zero out, including a value that was taken as zero
  // next to its step.
  if ((code == kFormatDefault || code == kFormatFourDigits) && r.a > 0.0 && (r.a >= 1e7 || r.a < 0.00001))
    return kFormatScientific;
  if (code == kFormatDate && std::strncmp(r.context->date_format, "<none>", 6) == 0) return kFormatDateTime;
  return code;
}

// Percent, pi multiples, the four and sixteen digit codes and unknown codes all end in the default
// family, which tells them apart by r.code.
std::string Family(int code, const NumberRequest &r) {
  switch (code) {
    case kFormatScientific:
    case kFormatEngineeringPlain: return kv_ScientificFamily(r);
    case kFormatPowersOf10:
    case kFormatEngineering:
    case kFormatPowersNoUnit: return kv_PowersFamily(r);
    case kFormatFractions:
    case kFormatFractionsUnreduced:
    case kFormatFractionsPlain:
    case kFormatFractionsUnreducedPlain: return kv_FractionFamily(r);
    case kFormatCurrency2:
    case kFormatCurrency0: return kv_CurrencyFamily(r);
    case kFormatTimeHours:
    case kFormatTimeDays: return kv_TimeOfDayFamily(r);
    case kFormatDate:
    case kFormatDateTime: return kv_DateFamily(r);
    case kFormatPiFractions: return kv_PiFractionFamily(r);
    case kFormatMonth: return kv_MonthFamily(r);
    case kFormatWeekday: return kv_WeekdayFamily(r);
    case kFormatHex: return kv_HexFamily(r);
    case kFormatDegreesMinutes: return kv_DegreesMinutesFamily(r);
    case kFormatDegreesMinutesSeconds: return kv_DegreesSecondsFamily(r);
    case kFormatElapsed: return kv_ElapsedFamily(r);
    default: return kv_DefaultFamily(r);
  }
}

}  // namespace

// The result keeps a pointer to doc, so the document must outlive it.
NumberSource kv_DrawnNumbers(const PlotDocument &doc) {
  return NumberSource{&doc, doc.SplitDateTime != 0 && std::strncmp(doc.DateFormat, "<none>", 6) != 0};
}

int kv_FormatNumberFor(const NumberSource &source, char *text, size_t size, double value, double step, int code,
                       int separators, int decimals) {
  // Answers before any context is built, so kFormatNone never reaches WorkingCode or Family.
  if (code == kFormatNone) {
    kv_PutBlankPadded(" ", text, size);
    return 1;
  }
  NumberFormatContext context = ContextOf(source);
  // A step that is no number counts as none; decimals beyond any a double can show are cut, so the text stays small.
  if (!std::isfinite(step)) step = 0.0;
  // Only the upper end is cut; a negative count passes through as the request for automatic
  // decimals.
  decimals = std::min(decimals, kMaxDecimals);
  NumberRequest r{value, std::fabs(value), std::fabs(step), code, separators, decimals, &context};
  // With a step of 0.1 anything below 0.000001 counts as zero, so a rounding leftover of 1e-17 at
  // the origin is not sent to scientific notation by WorkingCode, which must therefore run after
  // this line. A step of 0 changes nothing. r.value keeps the original number and sign.
  if (r.step / 100000.0 > r.a) r.a = 0.0;
  int working = WorkingCode(r);
  // kPlainDefault is only a signal and is not stored: 3e9 in hexadecimal goes to the default
  // family with r.code still kFormatHex. Other replacements are stored, so the family sees the
  // code it was chosen for.
  r.code = working == kPlainDefault ? code : working;
  kv_PutBlankPadded(working == kPlainDefault ? kv_DefaultFamily(r) : Family(working, r), text, size);
  return kv_TextLength(text, size);
}

// Fraction codes map to their forms without markup, and kFormatNone maps to the default so that a
// read-out still shows a number.
int kv_ReadoutFormatCode(int code) {
  switch (code) {
    case kFormatFractions: return kFormatFractionsPlain;
    case kFormatFractionsUnreduced: return kFormatFractionsUnreducedPlain;
    case kFormatEngineering: return kFormatEngineeringPlain;
    case kFormatPowersOf10: return kFormatScientific;
    case kFormatPiMultiples:
    case kFormatPiFractions:
    case kFormatNone: return kFormatDefault;
    default: return code;
  }
}

}  // namespace kv_axes
