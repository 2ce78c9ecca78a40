// One curve as ASCII, and the curves as unformatted binary records.
#include <strings.h>

#include <cstring>
#include <string>

#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "files/atomic_text_file.h"
#include "files/data_exports.h"
#include "files/document_unit.h"
#include "files/export_curves.h"
#include "files/line_forms.h"
#include "support/number_text.h"
#include "support/status_bar.h"

inline namespace kv_files {

namespace {

constexpr UINT kStrSavingData = 526;
constexpr size_t kRecordBytes = 1024;

void AddLine(std::string &out, const std::string &line) { out += line + "\r\n"; }

// Copies the value's bytes in the machine's own byte order, with no length or type marker.
template <class T>
void AppendValue(std::string &out, T value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

// Pads the text with blanks to the next record boundary (a whole record when it ends on one and pad_empty is set).
void EndRecord(std::string &out, bool pad_empty) {
  // With 300 single-precision points after the header, 3424 bytes are in use; 3424 % 1024 = 352,
  // so 672 blanks bring the total to 4096.
  const size_t used = out.size() % kRecordBytes;
  if (used != 0 || pad_empty) out.append(kRecordBytes - used, ' ');
}

int Write(const char *file_name, const std::string &bytes) {
  return kv_WriteFileAtomically(file_name, bytes) ? 0 : kIoStatusWriteFailed;
}

}  // namespace

// One-dimensional documents give the number of groups, then each group's legend, point count and Y
// values one to a line. Other kinds give the point count of one curve and its X,Y pairs. An
// unknown document yields an empty string.
std::string kv_AsciiCurveText(int n, int curve, bool comma) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return std::string();
  const PlotDocument &d = *doc;
  std::string out;
  if (d.DocumentKind == kKindOneD) {
    const int groups = std::clamp(d.NumCurves, 0, kMaxCurves);
    AddLine(out, kv_FieldInt(groups, 12));
    for (int m = 1; m <= groups; ++m) {
      AddLine(out, kv_WholeField(d.Legend[m]));
      AddLine(out, kv_FieldInt(kv_CurvePointCount(d, m), 12));
      for (int i = 1; i <= kv_CurvePointCount(d, m); ++i) AddLine(out, kv_FieldListReal(kv_Y(d, i, m)));
    }
    return out;
  }
  // A curve number outside 1 to 100 is moved to the nearest end of that range.
  const int m = std::clamp(curve, 1, kMaxCurves);
  AddLine(out, kv_FieldInt(kv_CurvePointCount(d, m), 12));
  const char *format = comma ? "%.12G,%.12G" : "%.12G\t%.12G";
  for (int i = 1; i <= kv_CurvePointCount(d, m); ++i) AddLine(out, kv_FormatC(format, kv_X(d, i, m), kv_Y(d, i, m)));
  return out;
}

int kv_ExportAsciiCurve(int n, int curve, const char *file_name) {
  kv_ShowStatusString(kStrSavingData);
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  // Matches in any letter case and anywhere in the name, the folder part included.
  const bool comma = strcasestr(file_name, ".csv") != nullptr;
  const int status = Write(file_name, kv_AsciiCurveText(n, curve, comma));
  SetCursor(previous);
  return status;
}

std::string kv_BinaryBytes(int n, int code) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return std::string();
  const PlotDocument &d = *doc;
  const int curves = std::clamp(d.NumCurves, 0, kMaxCurves);
  std::string out;
  // 256 counts of 4 bytes fill exactly one 1024-byte record, so the first curve starts on a record
  // boundary. Slots beyond the last curve hold 0.
  for (int k = 1; k <= 256; ++k) AppendValue<int32_t>(out, k <= curves ? kv_CurvePointCount(d, k) : 0);
  for (int k = 1; k <= curves; ++k) {
    for (int i = 1; i <= kv_CurvePointCount(d, k); ++i) {
      // A point takes 16 bytes here, 64 to a record; in the other branch it takes 8, 128 to a
      // record.
      if (code == 16) {
        AppendValue(out, kv_X(d, i, k));
        AppendValue(out, kv_Y(d, i, k));
      } else {
        AppendValue(out, static_cast<float>(kv_X(d, i, k)));
        AppendValue(out, static_cast<float>(kv_Y(d, i, k)));
      }
    }
    // A curve without points still gets one blank record, while one that ends exactly on a
    // boundary, such as 128 single-precision points, gets no padding.
    EndRecord(out, kv_CurvePointCount(d, k) == 0);
  }
  return out;
}

int kv_ExportBinary(int n, int code, const char *file_name) { return Write(file_name, kv_BinaryBytes(n, code)); }

}  // namespace kv_files
