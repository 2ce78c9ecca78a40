/*
 * Writes the keyword section as eight groups of lines, called one after another on one shared
 * context that holds the unit, the document and values worked out from it. A failed write leaves
 * its group as an exception, which becomes the returned status here.
 */
#include "files/settings_keywords.h"

#include "documents/document_table.h"
#include "files/data_section.h"
#include "files/keyword_context.h"

inline namespace kv_files {

int kv_WriteSettingsKeywords(DocumentUnit &unit, const PlotDocument &doc, const char *file_name) {
  KeywordContext context{
      unit, doc, file_name, kv_ValuesPerPoint(doc), doc.ScaleType, kv_CurvesInUse(doc), kv_DocumentNumber(doc)};
  try {
    kv_WriteViewKeywords(context);
    kv_WriteContourStatKeywords(context);
    kv_WriteDisplayKeywords(context);
    kv_WriteFillKeywords(context);
    kv_WriteAxisLegendKeywords(context);
    kv_WriteScaleNoteKeywords(context);
    kv_WriteFontSymbolKeywords(context);
    kv_WriteClosingKeywords(context);
  } catch (const UnitWriteFailure &failure) { return failure.status; }
  return 0;
}

}  // namespace kv_files
