// The readers of dialog fields, command arguments and lengths with any text, and the writers of dialog values with
// any value, code and buffer size, under any date picture, separator, decimal symbol and unit: no fault, no read
// past the text's count and no write past a buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <winport.h>

#include "axes/angle_text.h"
#include "axes/date_text.h"
#include "axes/length_units.h"
#include "support/regional_settings.h"
#include "text/value_text.h"
#include "documents/plot_document.h"
#include "support/number_utils.h"
#include "text/dialog_values.h"
#include "text/number_or_date.h"

namespace {

constexpr int kField = 100;

HWND Dialog() {
  static HWND dialog = [] {
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Edit", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 200, 20, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kField)), nullptr, nullptr);
    return window;
  }();
  return dialog;
}

// The pictures of the document the values are written and read for, and the program's settings.
void SetSettings(FuzzedDataProvider &in, PlotDocument &doc) {
  kv_ResetRegionalSettings();
  in.ConsumeData(doc.DateFormat, sizeof doc.DateFormat);
  in.ConsumeData(doc.TimeFormat, sizeof doc.TimeFormat);
  in.ConsumeData(kv_ChangeRegional().TimePicture, sizeof kv_Regional().TimePicture - 1);
  kv_ChangeRegional().DateSeparator[0] = in.ConsumeIntegral<char>();
  g_DecimalSymbol[0] = in.ConsumeIntegral<char>();
  kv_ChangeRegional().SecondsDecimals = in.ConsumeIntegralInRange(-8, 8);
  g_DayMonthYear = in.ConsumeBool();
  g_LengthUnit = in.ConsumeIntegralInRange(-2, 5);
}

// A buffer of exactly the text's size, without a terminator, so that a read past the count is caught.
std::vector<char> Exact(const std::string &text) { return std::vector<char>(text.begin(), text.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto doc = std::make_unique<PlotDocument>();
  SetSettings(in, *doc);
  const double value = std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());
  const int code = in.ConsumeIntegralInRange(-2, 40);
  const size_t text_size = in.ConsumeIntegralInRange<size_t>(0, 80);
  const int inch_mode = in.ConsumeBool();
  const std::string text = in.ConsumeRemainingBytesAsString();

  const std::unique_ptr<char[]> out(new char[text_size + 1]);
  kv_FormatValueByCode(*doc, value, code, out.get(), text_size);
  kv_FormatLength(value, out.get(), text_size, inch_mode);
  kv_FormatLengthMilsRounded(value, out.get(), text_size, inch_mode);
  kv_FormatDegMinSec(value, out.get(), text_size, inch_mode);

  std::vector<char> exact = Exact(text);
  const int count = static_cast<int>(exact.size());
  kv_ParseDateTime(exact.data(), count, doc.get());
  kv_ParseDatePart(exact.data(), count, nullptr);
  kv_ParseTimePart(exact.data(), count);
  kv_ParseDegMinSec(exact.data(), count);
  double read = 0.0;
  kv_ParseLength(exact.data(), exact.size(), read);

  const std::string field = text.substr(0, 63).c_str();
  int ok = 0;
  kv_ParseNumberOrDate(nullptr, doc.get(), field.c_str(), read, 0, ok);
  SetWindowTextA(GetDlgItem(Dialog(), kField), field.c_str());
  kv_GetDlgItemValue(Dialog(), *doc, kField, read, 0, ok);
  kv_DateFromDlgText(Dialog(), *doc, kField, read, ok);
  return 0;
}
