// What every group of the settings keyword section works with: the open unit, the document written, the name of
// its file and the facts the section takes at its start.
#ifndef KORVEX_FILES_KEYWORD_CONTEXT_H
#define KORVEX_FILES_KEYWORD_CONTEXT_H

#include <string_view>

#include "documents/plot_document.h"
#include "files/document_unit.h"

inline namespace kv_files {

struct KeywordContext {
  DocumentUnit &unit;
  const PlotDocument &doc;
  const char *file_name;     // the document file being written
  int dims;                  // values per point: 1 one-dimensional, 2 XY, 3 or 4 three-dimensional
  int scale;                 // ScaleType
  int curves;                // curves in use, bounded by the curve tables
  int number;                // the document's slot (1..32); 0 for a record outside the table
  bool some_symbol = false;  // XY documents: a curve has a symbol (found by the number-display group)

  bool xy() const { return dims == 2; }
  bool three_d() const { return dims >= 3; }
  bool kind_in(std::initializer_list<int> kinds) const {
    for (int kind : kinds)
      if (doc.DocumentKind == kind) return true;
    return false;
  }
  void Key(std::string_view keyword) { unit.Line(keyword); }
  // A keyword line and one value line.
  void Entry(std::string_view keyword, std::string_view value) {
    unit.Line(keyword);
    unit.Line(value);
  }
};

// The groups of the section, in the order written.
void kv_WriteViewKeywords(KeywordContext &c);         // colours, calibration and 3D view
void kv_WriteContourStatKeywords(KeywordContext &c);  // contour, open-high-low-close and statistics
void kv_WriteDisplayKeywords(KeywordContext &c);      // data processing, pictures, date stamp, number display
void kv_WriteFillKeywords(KeywordContext &c);         // error bars, bubbles, bar charts and fills
void kv_WriteAxisLegendKeywords(KeywordContext &c);   // axis and grid colours, fonts, grain sizes, legend
void kv_WriteScaleNoteKeywords(KeywordContext &c);    // scales, ticks, notes and number formats
void kv_WriteFontSymbolKeywords(KeywordContext &c);   // number decimals, fonts, labels and symbols
void kv_WriteClosingKeywords(KeywordContext &c);      // legend, ticks, titles, axes, vectors, zoom, "Stop"

}  // namespace kv_files

#endif
