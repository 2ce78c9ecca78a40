/*
 * Copies the document's titles, axis names, legends and reference line texts into a drawing's
 * texts, each passing through Substitute. Counts taken from the document are clamped before they
 * bound a loop.
 */
#include "rendering/substitute_texts.h"

#include <algorithm>
#include <cstring>

#include "axes/number_format.h"
#include "support/text_utils.h"
#include "text/text_variables.h"

inline namespace kv_rendering {

namespace {

// Replaces the variables of a fixed-length field (which need not end in a NUL) into out.
template <size_t In, size_t Out>
void Substitute(const PlotDocument &doc, int curve, const char (&field)[In], char (&out)[Out]) {
  // The extra byte guarantees a NUL even when the field is filled to its last character.
  char text[In + 1];
  std::memcpy(text, field, In);
  text[In] = '\0';
  kv_SubstituteTextVariables(doc, curve, text, out, Out, kv_DrawnNumbers(doc).splitDateTime);
}

}  // namespace

void kv_SubstituteDrawTexts(const PlotDocument &doc, DrawTexts &t) {
  Substitute(doc, 0, doc.Title1, t.Title[1]);
  Substitute(doc, 0, doc.Title2, t.Title[2]);
  Substitute(doc, 0, doc.Title3, t.Title[3]);
  Substitute(doc, 0, doc.Title4, t.Title[4]);
  Substitute(doc, 0, doc.XAxis, t.XAxis);
  Substitute(doc, 0, doc.X2Axis, t.X2Axis);
  // At least two y axes are filled, so a NumYAxes of 0 or 1 still gives 2; the XYZV kinds raise
  // this to three.
  int yAxes = std::clamp(std::max(2, doc.NumYAxes), 2, kMaxYAxes);
  if (doc.DocumentKind == kKindXYZV || doc.DocumentKind == kKindXYZVSets) yAxes = std::max(yAxes, 3);
  for (int k = 1; k <= yAxes; ++k) Substitute(doc, 0, doc.YAxis[k], t.YAxis[k]);
  Substitute(doc, 0, doc.Lname, t.Legend[0]);
  const int curves = std::clamp(doc.NumCurves, 0, kMaxCurves);
  // Passing k ties the variables to that curve; the other texts pass 0.
  for (int k = 1; k <= curves; ++k) Substitute(doc, k, doc.Legend[k], t.Legend[k]);
  const int lines = std::clamp(doc.NumRefLines, 0, kMaxRefLines);
  for (int k = 1; k <= lines; ++k) Substitute(doc, 0, doc.RefLines[k].RefLineText, t.RefLine[k]);
}

}  // namespace kv_rendering
