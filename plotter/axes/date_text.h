// Dates, times of day and dates with times read out of text, as users type them and pasted data holds them.
// Every reader looks at the first count characters only, and gives 0 for text it cannot read.
#ifndef KORVEX_AXES_DATE_TEXT_H
#define KORVEX_AXES_DATE_TEXT_H

#include <cstdint>

#include "documents/plot_document.h"
#include "documents/unit_preferences.h"

inline namespace kv_axes {

// Whether the document's date picture puts the day before the month; a picture of "<none>" follows the preference
// g_DayMonthYear.
bool kv_IsDayFirst(const PlotDocument &doc);

// The serial day number of the date part: three fields separated by exactly two "/", two "-" or two date
// separators, one of them may be an English month name. The day order is that of the date picture of the document
// picture (kv_IsDayFirst), or, when it is nullptr, the preference g_DayMonthYear. 0 when the text is no date; dates
// before 1 January 1900 give 0 or less, which callers treat as failure.
double kv_ParseDatePart(const char *text, int count, const PlotDocument *picture);

// The time of day in hours (h:mm, h:mm:ss, h:mm:ss.ffffff, with an optional AM/am/PM/pm); not limited to a day,
// negative after a leading "-". found is false when the text holds no time (the result is then 0).
double kv_ParseTimePart(const char *text, int count, bool &found);
double kv_ParseTimePart(const char *text, int count);

// The date part plus the hours of the time part divided by 24; 0 when the date part gives 0 or less.
double kv_ParseDateTime(const char *text, int count, const PlotDocument *picture);

}  // namespace kv_axes

#endif
