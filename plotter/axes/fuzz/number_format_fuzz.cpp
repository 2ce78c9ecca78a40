// Number, date and time text with any value, step, code, decimals, buffer size, picture and regional setting, and
// the scale transforms of any document slot: no fault, and every text stays in its buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstring>
#include <memory>

#include "axes/date_pictures.h"
#include "axes/number_format.h"
#include "support/regional_settings.h"
#include "axes/scale_transforms.h"
#include "axes/serial_dates.h"
#include "axes/time_pictures.h"
#include "documents/document_table.h"

namespace {

// Shared by all runs of the process, so FillDocument zeroes it before each use.
PlotDocument document;

// Any 64-bit pattern becomes a double, so NaN, infinities, negative zero and denormals turn up as
// well as ordinary numbers.
double AnyDouble(FuzzedDataProvider &in) { return std::bit_cast<double>(in.ConsumeIntegral<uint64_t>()); }

// The two formats are filled to their last byte and may hold no NUL, so their readers have to go
// by the array size. Zeroing first keeps fields from the previous input out when the data runs
// short.
void FillDocument(FuzzedDataProvider &in) {
  std::memset(&document, 0, sizeof document);
  in.ConsumeData(document.DateFormat, sizeof document.DateFormat);
  in.ConsumeData(document.TimeFormat, sizeof document.TimeFormat);
  document.HexSize = in.ConsumeIntegral<int32_t>();
  document.HexPrefix = in.ConsumeIntegral<int32_t>();
  document.ScaleType = in.ConsumeIntegral<uint8_t>();
  document.DocumentKind = in.ConsumeIntegralInRange<int32_t>(-1, 10);
  document.InvertAxis = in.ConsumeIntegral<int32_t>();
  document.ProbabilityFlags = in.ConsumeIntegral<int32_t>();
  document.BarChartOptions = in.ConsumeIntegralInRange<int32_t>(0, 1) * 0x1000;  // horizontal bars or not
  document.LogFlags3D = in.ConsumeIntegral<int32_t>();
  document.Settled.stat_logscale = in.ConsumeIntegral<int32_t>();
  document.stat_rotated = in.ConsumeIntegral<int32_t>();
  document.TriangleOptions = in.ConsumeIntegral<int32_t>();
  document.Settled.ExtentXLow = AnyDouble(in);
  document.Settled.ExtentXHigh = AnyDouble(in);
  document.Settled.ExtentYLow[1] = AnyDouble(in);
  document.Settled.ExtentYHigh[1] = AnyDouble(in);
  for (double &corner : document.Drawn.PlotRect) corner = AnyDouble(in);
}

void SetRegionalSettings(FuzzedDataProvider &in) {
  // One byte less than the array is filled, which leaves the last byte as kv_ResetRegionalSettings
  // set it; CurrencySymbol below is treated alike.
  in.ConsumeData(kv_ChangeRegional().DatePicture, sizeof kv_Regional().DatePicture - 1);
  kv_ChangeRegional().CurrencyPositiveOrder = in.ConsumeIntegral<int32_t>();
  kv_ChangeRegional().CurrencyNegativeOrder = in.ConsumeIntegral<int32_t>();
  kv_ChangeRegional().SecondsDecimals = in.ConsumeIntegral<int32_t>();
  in.ConsumeData(kv_ChangeRegional().CurrencySymbol, sizeof kv_Regional().CurrencySymbol - 1);
}

}  // namespace

// Each run builds its settings and document from the input, then passes the same few values
// through formatters, date conversions and scale transforms. No result is compared; a run fails
// only by crashing or by a sanitizer report. Reordering the Consume calls changes what saved
// inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Must come before SetRegionalSettings: settings left by an earlier input would make a failure
  // depend on more than its own data.
  kv_ResetRegionalSettings();
  SetRegionalSettings(in);
  FillDocument(in);
  // kv_PlotToDataX, kv_PlotToDataY and kv_PlotToTriangle take a slot number instead of a document,
  // so the document has to be in the table before them.
  g_DocTable[1] = &document;
  const PlotDocument *formats = in.ConsumeIntegralInRange(0, 2) == 1 ? &document : nullptr;  // or none

  const double value = AnyDouble(in);
  const double step = AnyDouble(in);
  const int code = in.ConsumeIntegralInRange(-2, 40);
  const int separators = in.ConsumeIntegralInRange(0, 1);
  // One branch gives any int, the other stays in -1..20, so that ordinary counts are tried often
  // among the extreme ones.
  const int decimals = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(-1, 20);
  // The buffer has exactly the size given (a real one for size 0 too), so a write past its end is caught.
  const size_t text_size = in.ConsumeIntegralInRange<size_t>(0, 300);
  const std::unique_ptr<char[]> buffer(new char[text_size]);
  char *const text = buffer.get();
  kv_FormatNumberFor(formats, text, text_size, value, step, code, separators, decimals);

  char picture[32];
  in.ConsumeData(picture, sizeof picture);
  kv_FormatTimeOfDay(value, picture, sizeof picture, text, text_size);
  // kv_FormatTimePart has no picture argument, so the same bytes go into the regional settings
  // before its call.
  std::memcpy(kv_ChangeRegional().TimePicture, picture, sizeof picture);
  kv_FormatTimePart(value, text, text_size);
  const int32_t year = in.ConsumeIntegral<int32_t>();
  // The narrow range covers the twelve months and the values just outside them, such as 0 and 13.
  const int32_t month = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>() : in.ConsumeIntegralInRange(-1, 14);
  const int32_t day = in.ConsumeIntegral<int32_t>();
  kv_FormatDatePicture(text, text_size, year, month, day, picture, sizeof picture);
  kv_FormatDateValue(in.ConsumeIntegral<int32_t>(), text, text_size, picture, sizeof picture);
  int32_t m = 0, d = 0, y = 0;
  // Feeds the serial of an arbitrary, often impossible date straight back into the reverse
  // conversion.
  kv_SerialToDate(kv_DateToSerial(month, day, year), m, d, y);
  kv_JulianDayToDate(in.ConsumeIntegral<int32_t>(), m, d, y);
  (void)kv_DateToJulianDay(month, day, year);

  // Only slot 1 is filled here; -1, 0, 2 and 3 try the other slot numbers.
  const int slot = in.ConsumeIntegralInRange(-1, 3);
  const double p = AnyDouble(in);
  (void)kv_DataToPlotX(document, value);
  (void)kv_DataToPlotY(document, in.ConsumeIntegral<int>(), value);
  (void)kv_PlotToDataX(slot, p);
  (void)kv_PlotToDataY(slot, in.ConsumeIntegral<int>(), p);
  double a = 0, b = 0;
  int32_t px = 0, py = 0;
  kv_TriangleToPlot(document, value, step, px, py);
  kv_PlotToTriangle(slot, p, value, a, b);

  // Takes the document out of the table again, so that it is registered only during a run.
  g_DocTable[1] = nullptr;
  return 0;
}
