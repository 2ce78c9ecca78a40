// How a reader reads the tick labels of the number formats that are more than a number: times of day, dates with
// and without their times, elapsed times, month and day names, money, percentages, hexadecimal numbers and angles.
// Each gives the value a label stands for in the axis's own units, as a LabelReader (figure_checks.h).
#ifndef KORVEX_PRINTING_TESTING_FIGURE_LABELS_H
#define KORVEX_PRINTING_TESTING_FIGURE_LABELS_H

#include <string>

// "6:00:00 AM", "18:15", "6:15 PM": hours from midnight.
bool TimeOfDayHours(const std::string &text, double &hours);
// "26:30:00", "1:30": hours, as many as there are.
bool ElapsedHours(const std::string &text, double &hours);
// "4/18/01", "4/18/2001 6:00:00 AM": the serial day (day 1 the last of December 1899), with the time of day as its
// fraction; two-digit years below 50 are of this century.
bool SerialDay(const std::string &text, double &day);
// "Jan" .. "Dec" (or the full names): 1 .. 12.
bool MonthNumber(const std::string &text, double &month);
// "Sun" .. "Sat": 1 .. 7.
bool WeekdayNumber(const std::string &text, double &day);
// "$1,234.50", "($12)", "-$3", "$5.477E+9": the amount.
bool MoneyAmount(const std::string &text, double &amount);
// "25%": 0.25; zero is "0".
bool PercentValue(const std::string &text, double &value);
// "0x00FF", "$FF": the number.
bool HexValue(const std::string &text, double &value);
// "45°", "45° 30'", "45° 30' 15"" (a negative one begins "-"): degrees.
bool AngleDegrees(const std::string &text, double &degrees);

// Formatted texts read in their pieces, joined by "|" (figure_checks.h): "1-|3|/|4" (a raised numerator over a lowered
// denominator after the whole part), "2", "-1|/|2".
bool FractionValue(const std::string &text, double &value);
// "0.25p", "p/4", "3p/4", "-p/2": multiples of pi, which the symbol font shows as "p" to a reader of its codes.
bool PiMultiple(const std::string &text, double &value);
// "1.5x10|4", "10x10|3": the mantissa times ten to the raised power.
bool PowerOfTen(const std::string &text, double &value);

#endif
