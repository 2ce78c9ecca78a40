// What a reader checks of a figure, from the words read back: tick labels standing where their values belong on
// their axis's scale and covering the data, words on the page and clear of one another, titles there once each.
// Each check gives its faults as lines of text, none when the figure holds.
#ifndef KORVEX_PRINTING_TESTING_FIGURE_CHECKS_H
#define KORVEX_PRINTING_TESTING_FIGURE_CHECKS_H

#include <optional>
#include <string>
#include <vector>

#include "figure_words.h"

// How an axis places its values: in proportion to the value, its logarithm, its probit (values in percent), its
// 1.85th power, or its Mercator ordinate (latitudes in degrees).
enum class AxisScale { kLinear, kLog, kProbability, kPower185, kMercator };

double ScaledValue(AxisScale scale, double value);

// The number a label shows: digits with an optional minus sign, decimal point, thousands commas and exponent.
bool LabelValue(const std::string &text, double &value);

// Reads a label's text (its words joined by blanks) as the value it stands for; false when it is no such label.
using LabelReader = bool (*)(const std::string &text, double &value);

// The tick labels of one axis, in order along it.
struct AxisLabels {
  bool horizontal = true;
  bool fromStart = false;  // each label starts at its value's place (a polar ring's), rather than centred on it
  std::vector<Word> words;
  std::vector<double> values;
};

// The labels below the plot: the row of numbers with most members (the widest of those). The labels left of it:
// of the columns of upright numbers with a common right edge, not of that row, the leftmost of three or more.
// A label of the reader may be words along a line ("6:00:00 AM"): each becomes one word of their text and box.
AxisLabels BottomAxisLabels(const WordPage &page, LabelReader read = LabelValue);
AxisLabels LeftAxisLabels(const WordPage &page, const AxisLabels &bottom, LabelReader read = LabelValue);
// The labels above the plot: the highest row of two or more upright numbers.
AxisLabels TopAxisLabels(const WordPage &page, LabelReader read = LabelValue);
// The page without the labels' words.
WordPage WithoutLabels(const WordPage &page, const AxisLabels &labels);
// The labels of a polar plot's rings along their spoke: of the upright words made of a number's characters, other
// than the spoke angles (multiples of 45 degrees), the row with most members. Two labels set so close that they
// read as one word stay in it as a word of no value.
AxisLabels RingLabels(const WordPage &page);

// Labels whose centres (or starts) do not lie on one straight line against their scaled values (off by more than a
// third of their letters' height), or fewer than two labels; a label that reads as no number has no place.
std::vector<std::string> PlacementFaults(const AxisLabels &labels, AxisScale scale);
// The faults as indented lines of text, for a message; empty when there are none.
std::string FaultLines(const std::vector<std::string> &faults);

// Labels whose values do not rise along their axis (left to right, bottom to top), or with falling true, do not
// fall; fewer than two labels.
std::vector<std::string> DirectionFaults(const AxisLabels &labels, bool falling);
// Neighbour labels along a horizontal axis with less room between them than a tenth of their letters' height: a
// reader reads them as one number.
std::vector<std::string> CrowdingFaults(const AxisLabels &labels);
// The least label above the data's least or more than the widest step between labels below it; the same of the
// largest at the top. Without dataLow only the top is checked (a polar plot's centre carries no label).
std::vector<std::string> CoverageFaults(const AxisLabels &labels, AxisScale scale, std::optional<double> dataLow,
                                        double dataHigh);
// Labels whose values lie beyond the extents (given either way round) by more than a millionth of their span.
std::vector<std::string> BeyondFaults(const AxisLabels &labels, double end1, double end2);
// Labels that read alike: the same value shown twice.
std::vector<std::string> RepeatFaults(const AxisLabels &labels);
// Words reaching off the page: past the paper's edge, or past a metafile's frame by more than its rounding.
std::vector<std::string> OffPageFaults(const WordPage &page, bool paper);
// Two words whose boxes overlap by more than a tenth of their letters' height each way; slanted words, whose boxes
// are not their letters, are left out.
std::vector<std::string> OverlapFaults(const WordPage &page);
// A phrase not found once as words following one another along a line, going on centred on the line below where
// it breaks (or as one slanted run): missing or repeated.
std::vector<std::string> PhraseFaults(const WordPage &page, const std::vector<std::string> &phrases);
// A phrase that does not stand on the line right below another's: its top above the other's bottom by more than a
// tenth of its letters' height, or lower than a line of its letters under it; or either not found once.
std::vector<std::string> LineBelowFaults(const WordPage &page, const std::string &upper, const std::string &lower);

#endif
