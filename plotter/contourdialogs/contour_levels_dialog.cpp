/*
 * Shows the custom contour levels as text, one number a line, and turns the text back into levels
 * on OK. The document's level table is 1-based: entry 0 is not used here, and NumLevels tells how
 * many follow. An unfilled table gets evenly spaced values when the dialog opens. The typed order
 * is free because the levels are sorted after they are stored.
 */
#include "contourdialogs/contour_levels_dialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "contour/contour_levels.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/number_utils.h"

inline namespace kv_contourdialogs {

namespace {

// EM_GETLINE takes the buffer size from a WORD at its start, so this must stay below 65536.
constexpr int kLineBuffer = 4096;

// A list never filled holds zeros at both ends: it is spread evenly from low to high (n bands have n + 1
// boundaries), as far as the table holds. The count of values to list.
int FillDefaultLevels(PlotDocument &doc, int n) {
  double *level = doc.ContourLevelValue;
  // Leaving for n of 1 or less also keeps m at 2 or more, so the step below does not divide by 0.
  if (n <= 1 || level[1] != 0 || level[n] != 0) return n;
  // For limits 0 and 10 and n = 5, method 0 gives 6 values with step 2, from 0 to 10; other
  // methods give 5 values with step 2.5. At n = 256 there is no room for an extra one.
  const int m = std::min(doc.ContourMethod == 0 ? n + 1 : n, kMaxContourLevels);
  const double step = (doc.Settled.ContourHigh - doc.Settled.ContourLow) / (m - 1);
  for (int i = 1; i <= m; ++i) level[i] = doc.Settled.ContourLow + (i - 1) * step;
  return m;
}

void Open(HWND dialog, PlotDocument &doc) {
  HWND edit = GetDlgItem(dialog, IDC_LEVELS_EDIT);
  const int n = FillDefaultLevels(doc, std::min(doc.NumLevels, kMaxContourLevels));
  for (int i = 1; i <= n; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%g\r\n", doc.ContourLevelValue[i]);
    kv_LocalizeDecimal(text, sizeof text);
    // The text goes in at the caret, which moves behind it, so the lines follow one another in
    // order.
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
  }
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
}

// The lines that hold at least one character, at most 256 of them.
std::vector<std::vector<char>> FilledLines(HWND edit) {
  std::vector<std::vector<char>> lines;
  const int count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count && static_cast<int>(lines.size()) < kMaxContourLevels; ++i) {
    // The control adds no terminator to the line it copies. The extra byte leaves room for one
    // after a full buffer.
    std::vector<char> line(kLineBuffer + 1, '\0');
    *reinterpret_cast<WORD *>(line.data()) = kLineBuffer;
    const LRESULT length =
        SendMessageA(edit, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
    if (length <= 0) continue;
    line[static_cast<size_t>(std::min<LRESULT>(length, kLineBuffer))] = '\0';
    lines.push_back(std::move(line));
  }
  return lines;
}

void Store(HWND dialog, PlotDocument &doc) {
  std::vector<std::vector<char>> lines = FilledLines(GetDlgItem(dialog, IDC_LEVELS_EDIT));
  // Empty lines do not count, so clearing the whole list stores 0 levels.
  doc.NumLevels = static_cast<int32_t>(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) doc.ContourLevelValue[i + 1] = kv_TextToReal(lines[i].data());
  kv_SortContourLevels(doc);
}

}  // namespace

INT_PTR CALLBACK kv_ContourLevelsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  PlotDocument *scratch = kv_OpenersDocument(dialog, message);
  if (scratch == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    Open(dialog, *scratch);
    // FALSE keeps the focus that Open gave to the list; TRUE would let the dialog manager choose a
    // control.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
      Store(dialog, *scratch);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case 999:
      kv_ShowHelp(dialog, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace kv_contourdialogs
