#include <cstdio>

#include "documents/document_table.h"
#include "documents/messages.h"
#include "documents/string_ids.h"

// The dialog manager of the platform layer is not in place yet: the dialog cannot be shown, which ends it as
// Cancel does.
int kv_NewWindowDialog(int) { return 0; }

int kv_NewWindowAccept(HWND dialog, int n, int curves, int points) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return 0;
  if (curves < 1 || curves > kMaxCurves) {
    std::snprintf(g_MessageText, sizeof g_MessageText, "The number of curves must be in the range 1-%d", kMaxCurves);
    kv_MessageBox(dialog, g_MessageText, g_AppTitle, MB_ICONEXCLAMATION);
    return 0;
  }
  if (points < 2) {
    kv_ShowStringMessage(dialog, kStrPointsAtLeast2);
    return 0;
  }
  doc->CurveCapacity = curves;
  doc->CurvePoints = points;
  g_DefaultCurveCapacity = curves;
  g_DefaultCurvePoints = points;
  return 1;
}
