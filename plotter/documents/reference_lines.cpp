/*
 * Fills in a caller's reference line or overwrites one of a document's lines with another, in
 * place.
 */
#include "documents/reference_lines.h"

#include <cstring>

inline namespace kv_documents {

void kv_InitRefLine(ReferenceLine &line) {
  line.RefLineFlags = 0;
  line.RefLineType = 1;
  line.RefLineColor = 0;
  line.RefLineWidth = 30;
  line.RefLineValue = 0.0;
  // Blanks fill the whole field, leaving no terminating NUL.
  std::memset(line.RefLineText, ' ', sizeof line.RefLineText);
}

void kv_CopyRefLine(PlotDocument &doc, int i, int j) {
  // Index 0 is refused too.
  if (i < 1 || i > kMaxRefLines || j < 1 || j > kMaxRefLines) return;
  std::memcpy(&doc.RefLines[i], &doc.RefLines[j], sizeof(ReferenceLine));
}

}  // namespace kv_documents
