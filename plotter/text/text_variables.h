// Text variables: "$" names in plot texts that stand for values of the document, and "$=(" ... ")" groups that
// stand for the value of a formula.
#ifndef KORVEX_TEXT_TEXT_VARIABLES_H
#define KORVEX_TEXT_TEXT_VARIABLES_H

#include <cstddef>

#include "documents/plot_document.h"

inline namespace kv_text {

// Replaces the variables of textIn by the values of the record, then (curve not negative) every expression group
// by its result. curve: the curve of variables without an argument list (negative counts as 0; -1 also writes every
// value in expression form and skips the groups, as a formula's reader asks). textOut (outSize characters)
// receives the text blank-filled and without terminator; the work is cut at 1023 characters. splitDateTime puts a
// date and its time of day on two lines (a drawing of a record that asks for it).
void kv_SubstituteTextVariables(const PlotDocument &doc, int curve, const char *textIn, char *textOut, size_t outSize,
                                bool splitDateTime);
// The same with the record of document n (the text unchanged for a free slot), dates and times on one line.
void kv_SubstituteTextVariables(int document, int curve, const char *textIn, char *textOut, size_t outSize);

// Whether the first length characters of text use a variable that follows the axis (0 X, 1 Y, 2 Z).
int kv_TextHasAxisVariable(int axis, const char *text, int length);

}  // namespace kv_text

#endif
