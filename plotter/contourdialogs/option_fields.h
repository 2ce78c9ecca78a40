// Field helpers of the contour and scatter option dialogs: numbers with seven significant digits, lengths, the
// leading integer of an edit, ordinal suffixes, and the results text of the levels.
#ifndef KORVEX_CONTOURDIALOGS_OPTION_FIELDS_H
#define KORVEX_CONTOURDIALOGS_OPTION_FIELDS_H

#include <string>

#include <winport.h>

#include "dialogkit/field_values.h"
#include "documents/plot_document.h"

inline namespace kv_contourdialogs {

// The decimal integer at the start of the edit (blanks skipped, optional sign); 0 when there is none.
int kv_LeadingInteger(HWND dialog, int edit);

// "Results:" and up to five of the highest levels of the document, each line ended by a carriage return. May
// set ContourLow and ContourHigh from the displayed data when ResetExtents is on.
std::string kv_ContourResults(PlotDocument &doc);
// Writes the results of the document into the control.
void kv_ContourResultsText(HWND dialog, PlotDocument &doc, int control);

// Edit 144 changed: a count outside 1..most is replaced by the nearer limit; a new count is stored, the up-down 208
// follows and the results text is renewed.
void kv_LevelCountChanged(HWND dialog, PlotDocument &doc, int most);
// Edit 144 and its up-down show the scratch copy's count.
void kv_ShowLevelCount(HWND dialog, PlotDocument &doc);
// The commands of the count (up to most), the limits and the custom levels button; false for any other control.
bool kv_LevelFieldCommand(HWND dialog, PlotDocument &doc, int id, int code, int most);
// Edits 147, 148 and 159 set the scratch copy's view as typed: 1 when the direction changed (the dial is drawn
// again), 0 for their other notifications, -1 for any other control.
int kv_ViewFieldCommand(HWND dialog, PlotDocument &doc, int id, int code);
// A click on the dial: the scratch copy and edits 147 (unsigned) and 148 (signed) take the direction.
void kv_TakeDialDirection(HWND dialog, PlotDocument &doc, int azimuth, int elevation);
// The levels dialog over this one; after OK the count, the limits and the results are shown again.
void kv_EditCustomLevels(HWND dialog, PlotDocument &doc);
// Text `text` becomes the ordinal suffix of the number in `edit`, a blank and the noun.
void kv_ShowOrdinal(HWND dialog, int edit, int text, const char *noun);

}  // namespace kv_contourdialogs

#endif
