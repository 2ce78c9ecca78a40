/*
 * Brings clipboard or linked data into a document, which may be opened for the purpose. Both paste
 * commands get their document from Target and run the paste; Finish follows a success, and after a
 * failure a document opened for the paste is closed again while an older one stays.
 */
#include "menucommands/paste_commands.h"

#include "dde/hot_links.h"
#include "dde/new_curves.h"
#include "dde/paste_data.h"
#include "commands/active_document.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "tables/text_table_options.h"

inline namespace kv_menucommands {

namespace {

// After data arrived: settle and check the document, then show it.
void Finish(int n) {
  kv_SettleNewCurves(n);
  kv_UpdateMenus();
  if (PlotDocument *doc = kv_Document(n)) doc->Changed = 1;
  kv_RefreshDocument(n);
}

// The document to fill: the active one when keep says so, else kv_GetOrCreateActiveDocument's. 0 when none.
int Target(bool keep, bool &opened) {
  opened = false;
  if (keep) return g_ActiveDocument;
  const int got = kv_GetOrCreateActiveDocument(g_DefaultCurveCapacity, g_DefaultCurvePoints);
  // Two values come packed in one: the document number in the low 16 bits and, above them, nonzero
  // for a newly opened document. 0x10003 means document 3, just opened.
  if ((got & 0xFFFF) == 0) return 0;
  opened = (got >> 16) != 0;
  return got & 0xFFFF;
}

}  // namespace

void kv_PasteCommand(HWND frame) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  // Having no document counts as XY, so the paste goes ahead and can open one.
  const int kind = doc != nullptr ? doc->DocumentKind : kKindXY;
  if (kind == kKindScattered || kind == kKindOneD || kind == kKindXYZSets || kind == kKindXYZV || kind == kKindXYZVSets)
    return;
  // Posted rather than called, so the XY paste starts from a later message, after this command has
  // returned.
  PostMessageA(frame, WM_COMMAND, IDM_PASTECURVES, 0);
}

void kv_PasteCurvesCommand(HWND frame) {
  TextTableOptions &options = kv_TextTableOptions();
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  bool opened = false;
  const int n = Target(doc != nullptr && doc->DocumentKind == kKindXY, opened);
  if (n == 0) return;
  // CsvLabels is off only while the clipboard is read. The return for a missing document comes
  // before the change, and both outcomes below reach the line that restores it.
  const int labels = options.CsvLabels;
  options.CsvLabels = 0;
  if (kv_PasteData(frame) != 0)
    Finish(n);
  else if (opened)
    kv_CloseNewActiveDocument(n);
  options.CsvLabels = labels;
}

void kv_PasteLinkCommand() {
  bool opened = false;
  const int n = Target(kv_Document(g_ActiveDocument) != nullptr, opened);
  if (n == 0) return;
  if (kv_PasteLink(kv_LinkKindFlags(kv_Document(n)->DocumentKind)) != 0)
    Finish(n);
  else if (opened)
    kv_CloseNewActiveDocument(n);
}

}  // namespace kv_menucommands
