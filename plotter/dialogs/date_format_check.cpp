/*
 * Tests whether the axes that carry a date number format have extents within the range of valid
 * dates. kv_CheckDateFormats tests X, Y and Z in that order, as far as the document kind calls for
 * them, and stops at the first failure with 0; the flags decide whether it then warns and resets
 * that axis's format. The result is 1 when nothing fails, and also when kv_CheckDateFormatExtents
 * finds no document.
 */
#include "dialogs/date_format_check.h"

#include "documents/document_table.h"

inline namespace kv_dialogs {

namespace {

constexpr double kFirstDate = -115859;  // 15 Oct 1582
constexpr double kLastDate = 2958465;   // 31 Dec 9999

bool IsDateFormat(int code) { return code == 6 || code == 13; }

// Both limits are inclusive, so a low of -115859 passes and -115860 fails. Negating the whole test
// makes a NaN extent fail too.
bool Fails(int code, double low, double high) {
  if (!IsDateFormat(code)) return false;
  return !(low >= kFirstDate && low <= kLastDate && high >= kFirstDate && high <= kLastDate);
}

void Warn(HWND owner, const char *text) { MessageBoxA(owner, text, "Number Formats", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

int kv_CheckDateFormatExtents(HWND owner, int document, int flags) {
  PlotDocument *doc = kv_Document(document);
  return doc == nullptr ? 1 : kv_CheckDateFormats(owner, *doc, flags);
}

int kv_CheckDateFormats(HWND owner, PlotDocument &record, int flags) {
  PlotDocument *doc = &record;
  // Class 1 skips the X test, class 2 tests X and Y, and the classes above 2 test Z as well.
  int kind_class;
  switch (doc->DocumentKind) {
    case 3:
    case 4:
    case 7: kind_class = 3; break;
    case 6: kind_class = 1; break;
    case 8:
    case 9: kind_class = 4; break;
    default: kind_class = 2; break;
  }
  if (kind_class >= 2 && Fails(doc->NumberFormatX, doc->CurveXMin[0], doc->CurveXMax[0])) {
    if (flags & kDateCheckWarn)
      Warn(owner,
           "Date formatting is not valid for the existing extents on the X axis. \r"
           "Valid extents are -115859 (Oct 15, 1582) to 2958465 (Dec 31, 9999).");
    if (flags & kDateCheckResetXY) doc->NumberFormatX = 0;
    // A failure on X hides one on Y or Z until the next call, even when the format was reset here.
    return 0;
  }
  if (Fails(doc->NumberFormatY, doc->CurveYMin[0], doc->CurveYMax[0])) {
    if (flags & kDateCheckWarn)
      Warn(owner,
           "Date formatting is not valid for the existing extents on the Y axis.\r"
           "Valid extents are -115859 (Oct 15, 1582) to 2958465 (Dec 31, 9999).");
    if (flags & kDateCheckResetXY) doc->NumberFormatY = 0;
    return 0;
  }
  if (kind_class > 2 && Fails(doc->NumberFormatZ, doc->CurveZMin[0], doc->CurveZMax[0])) {
    if (flags & kDateCheckWarn)
      Warn(owner,
           "Date formatting is not valid for the existing extents on the Z axis.\r"
           "Valid extents are -115859 (Oct 15, 1582) to 2958465 (Dec 31, 9999).");
    // Z has a reset flag of its own, so a caller can reset X and Y and leave Z alone.
    if (flags & kDateCheckResetZ) doc->NumberFormatZ = 0;
    return 0;
  }
  return 1;
}

}  // namespace kv_dialogs
