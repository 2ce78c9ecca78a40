// The texts of a drawing with their variables replaced by the values of the document.
#ifndef KORVEX_RENDERING_SUBSTITUTE_TEXTS_H
#define KORVEX_RENDERING_SUBSTITUTE_TEXTS_H

#include "documents/plot_document.h"
#include "drawing/draw_texts.h"

inline namespace kv_rendering {

// Fills texts from the record.
void kv_SubstituteDrawTexts(const PlotDocument &doc, DrawTexts &texts);

}  // namespace kv_rendering

#endif
