/*
 * Finds the tick labels of a plot's axes among the words of a page and tells, as lines of text,
 * where labels or other words break a rule. A LabelReader decides which words are labels;
 * UprightLabels collects them, a row or column is chosen by position, and Labelled puts it in axis
 * order with its values. The fault functions take that result or the page itself and return an
 * empty list when their rule holds. The bottom labels are found before the left ones, which leave
 * them out. Vertical positions grow downwards throughout.
 */
#include "figure_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Quoted(const Word &w) { return "\"" + w.text + "\""; }

// A text over 299 characters is cut, so a fault about a very long label or phrase may lose its
// end.
template <typename... Args>
std::string Said(const char *format, Args... args) {
  char text[300];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The z whose standard normal probability is p, by halving an interval.
double Probit(double p) {
  // Written as a negation so that a NaN is refused along with 0, 1 and what lies outside them.
  if (!(p > 0 && p < 1)) return std::numeric_limits<double>::quiet_NaN();
  double lo = -40, hi = 40;
  // Halving a width of 80 two hundred times goes beyond what a double can tell apart, so no test
  // for an end is needed.
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  // For an even number this is the upper of the two middle values: 1, 2, 3, 4 gives 3. The vector
  // is a copy because nth_element reorders it.
  return v[v.size() / 2];
}

double Thickness(const std::vector<Word> &words) {
  std::vector<double> t;
  for (const Word &w : words) t.push_back(w.Thickness());
  return Median(t);
}

// Groups of words whose key lies within tolerance of the previous member's, largest first (the widest of equals).
template <typename Key>
std::vector<Word> LargestGroup(std::vector<Word> words, Key key, bool horizontal) {
  std::sort(words.begin(), words.end(), [&](const Word &a, const Word &b) { return key(a) < key(b); });
  std::vector<Word> best, group;
  const auto extent = [&](const std::vector<Word> &g) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const Word &w : g) {
      lo = std::min(lo, horizontal ? w.left : w.top);
      hi = std::max(hi, horizontal ? w.right : w.bottom);
    }
    return hi - lo;
  };
  const auto consider = [&] {
    // Size decides first and extent only between equals: of two rows of three labels, one 400 wide
    // and one 100, the wide one is kept.
    if (group.size() > best.size() || (group.size() == best.size() && extent(group) > extent(best))) best = group;
  };
  for (const Word &w : words) {
    // Compared with the previous member and not the first, so a group may drift: at thickness 10
    // the keys 0, 1 and 2 stay together, each within 1.5 of the last.
    if (!group.empty() && std::fabs(key(w) - key(group.back())) > 0.15 * w.Thickness()) {
      consider();
      group.clear();
    }
    group.push_back(w);
  }
  // The last group meets no gap that would close it, so it is weighed here.
  consider();
  return best;
}

// The column of numbers with a common right edge that stands furthest left among those of three or more; the
// largest column when there is none.
std::vector<Word> LeftmostColumn(std::vector<Word> words) {
  std::sort(words.begin(), words.end(), [](const Word &a, const Word &b) { return a.right < b.right; });
  std::vector<Word> group;
  for (const Word &w : words) {
    if (!group.empty() && std::fabs(w.right - group.back().right) > 0.15 * w.Thickness()) {
      // In order of right edges, the first group of three is the leftmost. With edges at 20, 60,
      // 60, 60 and 300, the lone 20 is dropped and the three at 60 are returned when 300 is met.
      if (group.size() >= 3) return group;
      group.clear();
    }
    group.push_back(w);
  }
  if (group.size() >= 3) return group;
  return LargestGroup(
      words, [](const Word &w) { return w.right; }, false);
}

AxisLabels Labelled(std::vector<Word> words, bool horizontal, LabelReader read) {
  AxisLabels labels;
  labels.horizontal = horizontal;
  // Left to right, or from the bottom up, since a greater y is lower on the page; a normal axis
  // therefore has rising values in both cases.
  std::sort(words.begin(), words.end(), [&](const Word &a, const Word &b) {
    return horizontal ? a.CentreX() < b.CentreX() : a.CentreY() > b.CentreY();
  });
  for (const Word &w : words) {
    double v = 0;
    // The word is kept with a NaN so that words and values stay in step; DirectionFaults and
    // PlacementFaults then report it, while BeyondFaults passes over it.
    if (!read(w.text, v)) v = std::numeric_limits<double>::quiet_NaN();  // a word of no number has no place
    labels.words.push_back(w);
    labels.values.push_back(v);
  }
  return labels;
}

// Exact comparison is enough because the words compared are copies from one page. The box counts
// as well as the text, so a "0" on each axis remains two labels.
bool SameBox(const Word &a, const Word &b) {
  return a.text == b.text && a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether b follows a along a line of text.
bool Follows(const Word &a, const Word &b) {
  // Tolerances scale with the larger word: at thickness 10 the centres may differ by 3.5, and the
  // gap may run from an overlap of 3 to a space of 10.
  const double th = std::max(a.Thickness(), b.Thickness());
  if (a.upright != b.upright) return false;
  if (a.upright)
    return std::fabs(a.CentreY() - b.CentreY()) <= 0.35 * th && b.left - a.right >= -0.3 * th && b.left - a.right <= th;
  if (std::fabs(a.CentreX() - b.CentreX()) > 0.35 * th) return false;
  // Turned text may read up or down the page, so the next word may stand on either side.
  const double up = a.top - b.bottom, down = b.top - a.bottom;
  return (up >= -0.3 * th && up <= th) || (down >= -0.3 * th && down <= th);
}

// Whether b runs on from a with no blank between them: pieces of one formatted text (a raised or lowered part, a
// symbol).
bool RunsOn(const Word &a, const Word &b) {
  // The gap allowed is a tenth of the thickness where Follows allows a whole one: at thickness 10,
  // a gap of 1 runs on and a gap of 2 counts as a blank.
  const double th = std::max(a.Thickness(), b.Thickness()), gap = b.left - a.right;
  return std::fabs(a.CentreY() - b.CentreY()) <= 0.35 * th && gap >= -0.3 * th && gap <= 0.1 * th;
}

Word Joined(Word a, const Word &b, const char *between) {
  a.text += between + b.text;
  a.left = std::min(a.left, b.left), a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right), a.bottom = std::max(a.bottom, b.bottom);
  return a;
}

// The words in order from the left, those that run on from one another as one word of their texts joined by "|"
// where the reader reads that as a label ("1-|1|/|5", "1x10|4"), the others as they are.
std::vector<Word> Pieced(const std::vector<Word> &words, LabelReader read) {
  std::vector<std::vector<Word>> runs;
  for (const Word &w : words) {
    // Only the last word of each run is compared, which needs the words sorted from the left, as
    // UprightLabels hands them over. Words of other rows may come between two pieces, so every
    // open run is tried.
    auto run = std::find_if(runs.begin(), runs.end(), [&](const auto &r) { return RunsOn(r.back(), w); });
    if (run != runs.end())
      run->push_back(w);
    else
      runs.push_back({w});
  }
  std::vector<Word> pieced;
  double v = 0;
  for (const std::vector<Word> &run : runs) {
    Word whole = run.front();
    for (size_t i = 1; i < run.size(); ++i) whole = Joined(whole, run[i], "|");
    // A run that reads as no label is given back in its pieces, so each can still be tried alone.
    // Only the reader's answer counts here; v is thrown away.
    if (run.size() > 1 && read(whole.text, v))
      pieced.push_back(whole);
    else
      pieced.insert(pieced.end(), run.begin(), run.end());
  }
  // Runs put their words out of order when rows interleave, and UprightLabels again needs them
  // from the left.
  std::sort(pieced.begin(), pieced.end(), [](const Word &a, const Word &b) { return a.left < b.left; });
  return pieced;
}

// The upright labels of the reader: each word that reads as one, with the words after it along its line for as long
// as the words joined still read as one label.
std::vector<Word> UprightLabels(const WordPage &page, LabelReader read) {
  std::vector<Word> upright;
  for (const Word &w : page.words)
    if (w.upright) upright.push_back(w);
  std::sort(upright.begin(), upright.end(), [](const Word &a, const Word &b) { return a.left < b.left; });
  const std::vector<Word> words = Pieced(upright, read);
  std::vector<Word> labels;
  std::vector<Word> lasts;  // the last word of each label
  double v = 0;
  for (const Word &w : words) {
    bool joined = false;
    for (size_t i = 0; i < labels.size() && !joined; ++i) {
      // The distance is measured from the label's last word, while the reader judges the whole
      // text. LabelValue accepts neither a blank nor a bar, so under it neighbouring numbers stay
      // separate labels.
      if (!Follows(lasts[i], w) || !read(labels[i].text + " " + w.text, v)) continue;
      labels[i] = Joined(labels[i], w, " ");
      lasts[i] = w;
      joined = true;
    }
    // A word that continues no label and reads as none itself is dropped.
    if (!joined && read(w.text, v)) {
      labels.push_back(w);
      lasts.push_back(w);
    }
  }
  return labels;
}

// Whether b starts the line below a run of upright words set in lines centred on one another, as a name broken at
// its blank is: b's top right below the run, its centre within the run's width.
bool StartsLineBelow(const Word &run, const Word &b) {
  if (!run.upright || !b.upright) return false;
  // At thickness 10 the lower word's top may lie from 3 above the run's bottom to 5 below it.
  const double th = b.Thickness(), below = b.top - run.bottom;
  return below >= -0.3 * th && below <= 0.5 * th && b.CentreX() >= run.left && b.CentreX() <= run.right;
}

std::vector<std::string> Tokens(const std::string &phrase) {
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < phrase.size()) {
    // A missing blank gives npos, brought down to the phrase's end for the last token. Several
    // blanks in a row make no empty token.
    const size_t end = std::min(phrase.find(' ', at), phrase.size());
    if (end > at) tokens.push_back(phrase.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

// Each run of words that reads the phrase, as one word: the phrase and the box around its words.
std::vector<Word> Runs(const WordPage &page, const std::string &phrase) {
  const std::vector<std::string> tokens = Tokens(phrase);
  std::vector<Word> runs;
  // Each word that could begin the phrase starts a search of its own, so a phrase printed twice
  // gives two runs, which PhraseFaults reports.
  for (const Word &first : page.words) {
    if (first.slanted && first.text == phrase) {  // a slanted run is read whole
      runs.push_back(first);
      continue;
    }
    if (tokens.empty() || first.text != tokens[0]) continue;
    Word run = first;
    run.text = phrase;
    const Word *at = &first;
    size_t k = 1;
    for (; k < tokens.size(); ++k) {
      // The next word must continue the line of the last word found, or start a line under the box
      // gathered so far. If several qualify, the last in page order is taken.
      const Word *next = nullptr;
      for (const Word &w : page.words)
        if (w.text == tokens[k] && (Follows(*at, w) || StartsLineBelow(run, w))) next = &w;
      if (next == nullptr) break;
      at = next;
      run.left = std::min(run.left, at->left), run.top = std::min(run.top, at->top);
      run.right = std::max(run.right, at->right), run.bottom = std::max(run.bottom, at->bottom);
    }
    // Short of the full count the search broke off, and a phrase found in part is no run.
    if (k == tokens.size()) runs.push_back(run);
  }
  return runs;
}

}  // namespace

// Maps a value to where it stands along an axis, up to a shift and a factor, so that on a correct
// axis positions are linear in the result. On the log scale 1000 gives 3; on the probability scale
// values are percentages and 50 gives 0; Mercator takes degrees of latitude. A value the log,
// probability or power scale cannot show gives NaN, which PlacementFaults reports.
double ScaledValue(AxisScale scale, double value) {
  switch (scale) {
    case AxisScale::kLinear: return value;
    case AxisScale::kLog: return value > 0 ? std::log10(value) : std::numeric_limits<double>::quiet_NaN();
    case AxisScale::kProbability: return Probit(value / 100);
    case AxisScale::kPower185: return value >= 0 ? std::pow(value, 1.85) : std::numeric_limits<double>::quiet_NaN();
    case AxisScale::kMercator: return std::log(std::tan(kPi / 4 + value * kPi / 360));
  }
  return value;
}

bool LabelValue(const std::string &text, double &value) {
  // Commas are accepted only before groups of three digits: "1,234.5" is read as 1234.5, while
  // "12,34" is refused. Each part is optional, so the pattern alone would let "-" through; the
  // test for a digit stops it.
  static const std::regex number(R"(-?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?([eE][-+]?\d+)?)");
  if (text.empty() || !std::regex_match(text, number) || text.find_first_of("0123456789") == std::string::npos)
    return false;
  std::string plain;
  for (char c : text)
    if (c != ',') plain += c;
  // Refuses an exponent with no number before it, such as "e5". Without an exponent the right side
  // is npos and any digit passes.
  if (plain.find_first_of("0123456789") > plain.find_first_of("eE")) return false;
  value = std::stod(plain);
  return true;
}

// The row is chosen by the number of its labels and then by its width; how low it stands on the
// page is not looked at.
AxisLabels BottomAxisLabels(const WordPage &page, LabelReader read) {
  return Labelled(LargestGroup(
                      UprightLabels(page, read), [](const Word &w) { return w.CentreY(); }, true),
                  true, read);
}

AxisLabels RingLabels(const WordPage &page) {
  std::vector<Word> numbers;
  for (const Word &w : page.words) {
    double angle = 0;
    // Multiples of 45 from 45 to 315 are taken for the angles around the plot and left out; 0 is
    // not among them and can stay as a ring's label.
    const bool spoke = LabelValue(w.text, angle) && std::fmod(angle, 45) == 0 && angle >= 45 && angle < 360;
    if (w.upright && !spoke && w.text.find_first_of("0123456789") != std::string::npos &&
        w.text.find_first_not_of("0123456789.,-") == std::string::npos)
      numbers.push_back(w);
  }
  AxisLabels rings = Labelled(LargestGroup(
                                  numbers, [](const Word &w) { return w.CentreY(); }, true),
                              true, LabelValue);
  // Makes PlacementFaults measure these labels at their left edges instead of their centres.
  rings.fromStart = true;
  return rings;
}

// Expects the bottom labels of the same page: without taking them out, a number of the bottom row
// could join a column here.
AxisLabels LeftAxisLabels(const WordPage &page, const AxisLabels &bottom, LabelReader read) {
  std::vector<Word> numbers;
  for (const Word &w : UprightLabels(page, read))
    if (std::none_of(bottom.words.begin(), bottom.words.end(), [&](const Word &b) { return SameBox(w, b); }))
      numbers.push_back(w);
  return Labelled(LeftmostColumn(numbers), false, read);
}

AxisLabels TopAxisLabels(const WordPage &page, LabelReader read) {
  std::vector<Word> numbers = UprightLabels(page, read);
  std::sort(numbers.begin(), numbers.end(), [](const Word &a, const Word &b) { return a.CentreY() < b.CentreY(); });
  std::vector<Word> row;
  for (const Word &w : numbers) {
    if (!row.empty() && std::fabs(w.CentreY() - row.back().CentreY()) > 0.15 * w.Thickness()) {
      // Going down the page, the first row of two or more is taken; a lone label above it is
      // passed over.
      if (row.size() >= 2) break;
      row.clear();
    }
    row.push_back(w);
  }
  // The loop may end on a row of one, which gives no labels at all.
  return Labelled(row.size() >= 2 ? row : std::vector<Word>{}, true, read);
}

WordPage WithoutLabels(const WordPage &page, const AxisLabels &labels) {
  WordPage rest = page;
  rest.words.clear();
  for (const Word &w : page.words)
    if (std::none_of(labels.words.begin(), labels.words.end(), [&](const Word &l) { return SameBox(w, l); }))
      rest.words.push_back(w);
  return rest;
}

std::string FaultLines(const std::vector<std::string> &faults) {
  std::string all;
  for (const std::string &f : faults) all += "  " + f + "\n";
  return all;
}

std::vector<std::string> DirectionFaults(const AxisLabels &labels, bool falling) {
  const char *axis = labels.horizontal ? "horizontal" : "vertical";
  if (labels.values.size() < 2) return {Said("%zu tick labels on the %s axis", labels.values.size(), axis)};
  std::vector<std::string> faults;
  for (size_t i = 1; i < labels.values.size(); ++i) {
    const double a = labels.values[i - 1], b = labels.values[i];
    // Equal neighbours are a fault too, and the negated form makes any comparison with a NaN one.
    if (!(falling ? b < a : b > a))
      faults.push_back("label " + Quoted(labels.words[i]) + " after " + Quoted(labels.words[i - 1]) + " along the " +
                       axis + " axis does not " + (falling ? "fall" : "rise"));
  }
  return faults;
}

std::vector<std::string> PlacementFaults(const AxisLabels &labels, AxisScale scale) {
  const size_t n = labels.words.size();
  if (n < 2) return {Said("%zu tick labels on the %s axis", n, labels.horizontal ? "horizontal" : "vertical")};
  std::vector<double> t(n), p(n);
  for (size_t i = 0; i < n; ++i) {
    t[i] = ScaledValue(scale, labels.values[i]);
    const Word &w = labels.words[i];
    // Rings are measured at the left edge, other horizontal labels at their centre, vertical ones
    // at their centre's height.
    p[i] = labels.fromStart ? w.left : labels.horizontal ? w.CentreX() : w.CentreY();
    if (!std::isfinite(t[i])) return {"label " + Quoted(labels.words[i]) + " has no place on the axis's scale"};
  }
  // Values far from zero are fitted from the first one's, in units of their spread: their differences keep the digits
  // their sums lose, and the squares of the tiniest do not vanish.
  const double origin = t[0];
  // A spread of 0 means that all values are equal; they are then left undivided, and the test of
  // stt below reports them.
  double spread = 0;
  for (double &v : t) v -= origin, spread = std::max(spread, std::fabs(v));
  if (spread > 0)
    for (double &v : t) v /= spread;
  double mt = 0, mp = 0;
  for (size_t i = 0; i < n; ++i) mt += t[i] / n, mp += p[i] / n;
  double stt = 0, stp = 0;
  for (size_t i = 0; i < n; ++i) stt += (t[i] - mt) * (t[i] - mt), stp += (t[i] - mt) * (p[i] - mp);
  if (!(stt > 0)) return {"every tick label shows the same value"};
  // A least-squares line gives each value its expected place; its slope may be negative, so
  // falling axes fit as well. Values 0, 10, 20, 30 at 100, 200, 300, 430 stand 6, -3, -12 and 9
  // off the line. With thickness 12 the tolerance is 4 and three are reported, for one misplaced
  // label pulls the line away from the others. Two labels of different values fit exactly and show
  // no fault.
  const double slope = stp / stt, tolerance = Thickness(labels.words) / 3;
  std::vector<std::string> faults;
  for (size_t i = 0; i < n; ++i) {
    const double off = p[i] - (mp + slope * (t[i] - mt));
    if (std::fabs(off) > tolerance)
      faults.push_back(Said("label %s stands %.1f from where its value belongs", Quoted(labels.words[i]).c_str(), off));
  }
  return faults;
}

std::vector<std::string> CrowdingFaults(const AxisLabels &labels) {
  std::vector<std::string> faults;
  if (!labels.horizontal) return faults;  // labels one above another stand on lines of their own
  // Neighbours in axis order need a gap of at least a tenth of the thicker one's thickness: at 10,
  // a gap of 0.9 is reported, as is any overlap.
  for (size_t i = 1; i < labels.words.size(); ++i) {
    const Word &a = labels.words[i - 1], &b = labels.words[i];
    if (b.left - a.right < 0.1 * std::max(a.Thickness(), b.Thickness()))
      faults.push_back("labels " + Quoted(a) + " and " + Quoted(b) + " run together");
  }
  return faults;
}

std::vector<std::string> BeyondFaults(const AxisLabels &labels, double end1, double end2) {
  // The ends may come in either order. The slack absorbs rounding and follows the range: 0.0001
  // for 0 to 100.
  const double low = std::min(end1, end2), high = std::max(end1, end2), slack = (high - low) * 1e-6;
  std::vector<std::string> faults;
  for (size_t i = 0; i < labels.values.size(); ++i)
    if (labels.values[i] < low - slack || labels.values[i] > high + slack)
      faults.push_back(
          Said("label %s stands beyond the extents %.17g to %.17g", Quoted(labels.words[i]).c_str(), end1, end2));
  return faults;
}

std::vector<std::string> RepeatFaults(const AxisLabels &labels) {
  std::vector<std::string> faults;
  // Texts are compared, not values, and each pair is reported: the same label three times gives
  // three faults.
  for (size_t i = 0; i < labels.words.size(); ++i)
    for (size_t j = i + 1; j < labels.words.size(); ++j)
      if (labels.words[i].text == labels.words[j].text) faults.push_back("label " + Quoted(labels.words[i]) + " twice");
  return faults;
}

std::vector<std::string> CoverageFaults(const AxisLabels &labels, AxisScale scale, std::optional<double> dataLow,
                                        double dataHigh) {
  std::vector<double> t;
  for (double v : labels.values) t.push_back(ScaledValue(scale, v));
  std::sort(t.begin(), t.end());
  if (t.size() < 2) return {"too few tick labels to cover the data"};
  double step = 0;
  // The widest gap between neighbouring labels on the scale counts as one step, so uneven labels
  // are judged by their largest.
  for (size_t i = 1; i < t.size(); ++i) step = std::max(step, t[i] - t[i - 1]);
  // Without a least data value, low is the least label itself; neither test of the low end can
  // then hold, and the empty dataLow is not read.
  const double low = dataLow ? ScaledValue(scale, *dataLow) : t.front(), high = ScaledValue(scale, dataHigh);
  const double slack = 1e-6 * std::max({1.0, std::fabs(low), std::fabs(high)});
  std::vector<std::string> faults;
  // Taken from the values as labelled, because t holds scaled ones and the message should show
  // what the page shows.
  const double least = *std::min_element(labels.values.begin(), labels.values.end());
  const double largest = *std::max_element(labels.values.begin(), labels.values.end());
  if (t.front() > low + slack) faults.push_back(Said("least label %g above the data's least %g", least, *dataLow));
  // Labels 0, 20 to 100 over data from 25 to 95: 25 exceeds the step of 20, so a label is wanting
  // at the low end, while 100 is only 5 past the data and passes.
  if (low - t.front() > step + slack)
    faults.push_back(Said("least label %g more than a step below the data's least %g", least, *dataLow));
  if (t.back() < high - slack)
    faults.push_back(Said("largest label %g below the data's largest %g", largest, dataHigh));
  if (t.back() - high > step + slack)
    faults.push_back(Said("largest label %g more than a step above the data's largest %g", largest, dataHigh));
  return faults;
}

std::vector<std::string> OffPageFaults(const WordPage &page, bool paper) {
  std::vector<std::string> faults;
  // A metafile's frame is its drawing's own box: its words may reach half a unit past it by rounding. The printer's
  // page is printable to its edges and a page of the printer's size fills it, so a word may touch the paper's edge,
  // not pass it.
  const double m = paper ? 0 : -0.5;
  // The sign of m widens all four sides: at -0.5 a page 600 wide allows left edges from -0.5 and
  // right edges up to 600.5.
  for (const Word &w : page.words)
    if (w.left < m || w.top < m || w.right > page.width - m || w.bottom > page.height - m)
      faults.push_back(Said("%s at %.1f,%.1f-%.1f,%.1f off the page of %.1f x %.1f", Quoted(w).c_str(), w.left, w.top,
                            w.right, w.bottom, page.width, page.height));
  return faults;
}

std::vector<std::string> OverlapFaults(const WordPage &page) {
  std::vector<std::string> faults;
  const auto inset = [](const Word &w) {
    // Each box shrinks by a tenth of its thickness on every side, so boxes that touch or barely
    // meet pass: two words of thickness 10 must share more than 2 units both across and down.
    const double d = 0.1 * w.Thickness();
    return std::array<double, 4>{w.left + d, w.top + d, w.right - d, w.bottom - d};
  };
  for (size_t i = 0; i < page.words.size(); ++i)
    for (size_t j = i + 1; j < page.words.size(); ++j) {
      // The box around slanted text covers corners where no text stands, so it cannot prove an
      // overlap.
      if (page.words[i].slanted || page.words[j].slanted) continue;
      const auto a = inset(page.words[i]), b = inset(page.words[j]);
      if (std::min(a[2], b[2]) > std::max(a[0], b[0]) && std::min(a[3], b[3]) > std::max(a[1], b[1]))
        faults.push_back(Quoted(page.words[i]) + " overlaps " + Quoted(page.words[j]));
    }
  return faults;
}

std::vector<std::string> PhraseFaults(const WordPage &page, const std::vector<std::string> &phrases) {
  std::vector<std::string> faults;
  for (const std::string &phrase : phrases) {
    const size_t n = Runs(page, phrase).size();
    // Exactly one is wanted, so a missing phrase and a repeated one are both faults.
    if (n != 1) faults.push_back(Said("\"%s\" found %zu times", phrase.c_str(), n));
  }
  return faults;
}

std::vector<std::string> LineBelowFaults(const WordPage &page, const std::string &upper, const std::string &lower) {
  std::vector<std::string> faults = PhraseFaults(page, {upper, lower});
  // Past this point both phrases have been found once, so front() below has a run to return.
  if (!faults.empty()) return faults;
  const Word a = Runs(page, upper).front(), b = Runs(page, lower).front();
  const double th = b.Thickness();
  // Only the height is judged: at thickness 10 the lower top may lie from 1 above the upper bottom
  // to 10 below it, wherever the two stand across the page.
  if (b.top < a.bottom - 0.1 * th || b.top > a.bottom + th)
    faults.push_back(Said("\"%s\" at %.1f-%.1f not on the line below \"%s\" at %.1f-%.1f", lower.c_str(), b.top,
                          b.bottom, upper.c_str(), a.top, a.bottom));
  return faults;
}
