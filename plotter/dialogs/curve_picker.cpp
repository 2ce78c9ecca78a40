#include "dialogs/curve_picker.h"

#include <algorithm>
#include <cstring>

#include "documents/document_table.h"
#include "support/frame_state.h"

namespace {

constexpr int kPickCurveHelpContext = 0x4404;

// A text field up to its NUL, without trailing blanks.
template <size_t N>
std::string Field(const char (&field)[N]) {
  std::string text(field, strnlen(field, N));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Numbered(int i, const std::string &text) { return std::to_string(i) + ": " + text; }

int FirstShown(const PlotDocument &doc) { return std::max(doc.FirstCurveShown, 1); }
int LastShown(const PlotDocument &doc) {
  return std::min(doc.LastCurveShown < 1 ? doc.NumCurves : doc.LastCurveShown, kMaxCurves);
}

std::string BaseText(const PlotDocument &doc, int i) {
  if (doc.DataProcessMode != 0) {
    const std::string label = Field(i == FirstShown(doc) ? doc.YAxis[1] : doc.YAxis[2]);
    if (!label.empty()) return Numbered(i, label);
    return Numbered(i, i == FirstShown(doc) ? "Primary record" : "Integrated record");
  }
  if (i > doc.NumCurves)
    return doc.DocumentKind == kKindOneD      ? "New group"
           : doc.DocumentKind == kKindXYZSets ? "New data set"
                                              : "New curve";
  if (const std::string legend = Field(doc.Legend[i]); !legend.empty()) return Numbered(i, legend);
  if (const std::string label = Field(doc.CurveLabel[i]); !label.empty()) return Numbered(i, label);
  if (doc.YAxisType == 2 && doc.NumCurves == 2 && doc.AxisNum[2] == 2) {
    if (i == FirstShown(doc) && !Field(doc.YAxis[1]).empty()) return Numbered(i, Field(doc.YAxis[1]));
    if (i == LastShown(doc) && !Field(doc.YAxis[2]).empty()) return Numbered(i, Field(doc.YAxis[2]));
  }
  const bool sets = doc.DocumentKind == kKindXYZSets || doc.DocumentKind == kKindXYZVSets;
  return Numbered(i, (sets ? "Data set #" : "Curve#") + std::to_string(i));
}

const char *RoleText(const PlotDocument &doc, int i) {
  if (doc.CurveHidden[i] != 0) return " (hidden)";
  if (doc.HoldsErrorValues[i] != 0) return " (error values)";
  if (doc.HoldsBubbleValues[i] != 0) return " (bubble values)";
  if (doc.HoldsVectorAngles[i] != 0) return " (vector angles)";
  if (doc.HoldsVectorMagnitudes[i] != 0) return " (vector magnitudes)";
  return "";
}

// The curve of the list's current line, 0 when none is selected.
int CurrentCurve(HWND dialog) {
  const LRESULT line = SendDlgItemMessageA(dialog, kCurveListId, LB_GETCURSEL, 0, 0);
  return line == LB_ERR ? 0 : static_cast<int>(SendDlgItemMessageA(dialog, kCurveListId, LB_GETITEMDATA, line, 0));
}

}  // namespace

std::string kv_CurveListText(const PlotDocument &doc, int i, bool role) {
  std::string text = BaseText(doc, i);
  if (role && i >= 1 && i <= kMaxCurves) text += RoleText(doc, i);
  return text;
}

void kv_FillCurveListBox(int n, HWND dialog, int list, int role) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  for (int i = FirstShown(*doc); i <= LastShown(*doc); ++i) {
    const std::string text = kv_CurveListText(*doc, i, role != 0);
    const LRESULT line = SendDlgItemMessageA(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (line >= 0) SendDlgItemMessageA(dialog, list, LB_SETITEMDATA, static_cast<WPARAM>(line), i);
  }
}

int kv_PickCurve(HWND owner, int n, const char *prompt) {
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->NumCurves < 1) return 0;
  if (LastShown(*doc) - FirstShown(*doc) < 1) return FirstShown(*doc);
  char text[kPickPromptSize];
  const size_t length = strnlen(prompt, sizeof text);
  std::memcpy(text, prompt, length);
  size_t end = std::min(length, sizeof text - 1);
  if (length == sizeof text) {
    end = sizeof text - 1;
    while (end > 0 && text[end - 1] == ' ') --end;
  }
  text[end] = '\0';
  if (g_HelpContext == 0) g_HelpContext = kPickCurveHelpContext;
  const PickCurveRequest request{text, n};
  const INT_PTR chosen =
      DialogBoxParamA(g_hInstance, "PICKCURVE1", owner, kv_PickCurveDlgProc, reinterpret_cast<LPARAM>(&request));
  g_HelpContext = 0;
  return chosen < 0 ? 0 : static_cast<int>(chosen);
}

INT_PTR CALLBACK kv_PickCurveDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto *request = reinterpret_cast<const PickCurveRequest *>(lparam);
      SetWindowTextA(dialog, request->prompt);
      kv_FillCurveListBox(request->document, dialog, kCurveListId, 1);
      if (SendDlgItemMessageA(dialog, kCurveListId, LB_GETCOUNT, 0, 0) <= 0) EndDialog(dialog, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kCurveListId:
          if (HIWORD(wparam) == LBN_DBLCLK && CurrentCurve(dialog) > 0) EndDialog(dialog, CurrentCurve(dialog));
          return TRUE;
        case IDOK: EndDialog(dialog, CurrentCurve(dialog)); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
