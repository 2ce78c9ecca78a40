/*
 * Turns poked text or HTML into curves of the active XY document. The bytes become a string,
 * kv_PasteTextToCurves adds curves from it, and caption, extents, menus and window are brought up
 * to date when the curve count grew.
 */
#include "dde/text_poke.h"

#include <cstring>
#include <string>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/document_caption.h"
#include "dde/new_curves.h"
#include "dde/dde_names.h"
#include "documents/document_table.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "tables/html_table.h"
#include "tables/text_to_curves.h"

inline namespace kv_dde {

uint16_t kv_PokeTextTable(const uint8_t *data, uint32_t size, bool html) {
  const int n = g_ActiveDocument;
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->DocumentKind != kKindXY) {
    winport_log("kv_PokeTextTable: refused: the active document %d is no XY document", n);
    return kResultNotDone;
  }
  if (data == nullptr) return kResultNotDone;
  const char *bytes = reinterpret_cast<const char *>(data);
  std::string text;
  // Poked data may lack a NUL, so size bounds the scan of plain text.
  if (!html)
    text.assign(bytes, strnlen(bytes, size));
  else if (!kv_HtmlTableText(bytes, size, text))
    return kResultNotDone;
  const int old_count = doc->NumCurves;
  int status = 0;
  int y_count = 0;
  // With 3 curves present, the new ones start at 4.
  kv_PasteTextToCurves(text.c_str(), n, old_count + 1, status, y_count);
  // Any status but 1 ends here, before the caption or window is touched.
  if (status != 1) return kResultNotDone;
  if (doc->NumCurves > old_count) {
    if (old_count == 0 || kv_Dde().TopicHandles[n + 2] == 0) kv_SetDocumentCaption(n, "PokedData");
    kv_SettleNewCurves(n);
    kv_UpdateMenus();
    kv_RefreshDocument(n);
  }
  return kResultDone;
}

}  // namespace kv_dde
