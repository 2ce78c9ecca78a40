/*
 * Turns the reason codes in the plotting program's answers into the words the library reports.
 * Refusals (0x02 to 0x17) and scale replacements (0x21 to 0x35) have separate tables, because the
 * first go with a poke that failed and the second with one that succeeded. RefusalText adds one
 * code, 0x18, whose words are not in a table and must be requested from the program. That request
 * needs the conversation still open, so it has to come before the call is finished.
 */
#include "plot_refusals.h"

#include <cstring>

#include "library_state.h"

// The result points to a string literal, so it stays valid and is not freed. The texts start in
// lower case because the caller puts them after its own words, as in "the plot was refused: ...".
// Code 0x18 has no entry and gives nullptr like an unknown one, so callers that may meet it go
// through RefusalText.
const char *PlotRefusalText(DWORD reason) {
  switch (reason) {
    case 0x02:
      return "the grid has a single node along X or Y: a grid needs MaxCurves and MaxPoints of 1 or more (two nodes "
             "or more each way).";
    case 0x03:
      return "the grid's extents Xlo, Ylo, Xhi, Yhi must be numbers between -1e+150 and 1e+150, with Xlo apart "
             "from Xhi and Ylo apart from Yhi.";
    case 0x04: return "a value of the plot is NaN, infinite or outside -1e+150..1e+150.";
    case 0x05: return "a curve or group holds no values: each needs a point count (NP) of 1 or more.";
    case 0x06:
      return "the scattered points give no triangle mesh: fewer than three distinct points have finite X and Y, or "
             "they all lie on one line.";
    case 0x07: return "the record holds fewer bytes than its header and counts ask.";
    case 0x08: return "the data format is not one the plotter draws.";
    case 0x09: return "NumCurves must be 1 or more and at most MaxCurves.";
    case 0x0A: return "each point count NP must be 1 or more and at most MaxPoints.";
    case 0x0B: return "the header's version is not one the plotter reads.";
    case 0x0C: return "the plotter has no room for MaxCurves curves of MaxPoints points.";
    case 0x0D: return "no document is open for the command string.";
    case 0x0E: return "the command string is longer than the 32768 bytes the plotter takes.";
    case 0x0F: return "no NUL ends the command string.";
    case 0x10: return "the brackets or parentheses of the command string do not match.";
    case 0x11: return "a command of the command string could not be carried out.";
    case 0x12: return "the command string holds no command.";
    case 0x13: return "3D data with shaded bands cannot be saved as a metafile.";
    case 0x14: return "the file could not be written (the plotter's error log says why).";
    case 0x15: return "the file could not be written: the disk is full.";
    case 0x16: return "the folder does not exist.";
    case 0x17: return "the file type names no save format.";
    default: return nullptr;
  }
}

// An empty result is a signal, not a message: PokePlotRecord then goes on to its time-out and
// DDEML error reports. Code 0x18 does not give an empty result, since the text of 0x11 stands in
// when no words arrive.
std::string RefusalText(DWORD reason) {
  constexpr DWORD kCommandSaid = 0x18;
  if (reason != kCommandSaid) {
    const char *text = PlotRefusalText(reason);
    // A std::string must not be built from a null pointer, so an unknown code is turned into an
    // empty string here.
    return text != nullptr ? text : std::string();
  }
  std::string words;
  if (HDDEDATA data = RequestItem("LastRefusal", CF_TEXT)) {
    DWORD size = 0;
    const char *text = reinterpret_cast<const char *>(DdeAccessData(data, &size));
    // The reply's size bounds the search for the NUL, so a reply without one is not read past its
    // end. The words are copied because the pointer is good only until DdeUnaccessData.
    if (text != nullptr) words.assign(text, strnlen(text, size));
    DdeUnaccessData(data);
    DdeFreeDataHandle(data);
  }
  // Words that did not come (the conversation ended with the refusal) leave the reason that holds for any command.
  return words.empty() ? PlotRefusalText(0x11) : words;
}

// Takes the reason alone, with the answer's higher bits already masked off; with them left in, no
// case would match. As in PlotRefusalText, the result is a literal that is not freed.
const char *ScaleReplacementText(DWORD reason) {
  switch (reason) {
    case 0x21: return "You cannot plot negative values on a log scale.";
    case 0x22:
      return "Acceleration values exceed the limits of a single precision real number.  A tripartite grid is not "
             "appropriate.";
    case 0x23:
      return "Deflection values exceed the limits of a single precision real number.  A tripartite grid is not "
             "appropriate.";
    case 0x24: return "Amplitudes must be in the range 0 < Y < 100, inclusive.";
    case 0x25: return "User-defined unit conversions for a tripartite grid MUST be greater than 0.";
    case 0x26: return "User-defined unit conversion for a Grain Size Distribution plot MUST be greater than 0.";
    case 0x27: return "The abscissa on a bar chart with multiple data sets must be evenly spaced.";
    case 0x28: return "The abscissa on a bar chart must monotonically increase.";
    case 0x29: return "For a Mercator Projection, x values (longitudes) must be between +/- 360 degrees.";
    case 0x2A:
      return "All latitudes are outside the range +/- 85 degrees. For a Mercator Projection at least one point must "
             "fall in that range.";
    case 0x2B: return "All X values are equal to 0 for one or more curves. Cannot use logarithmic or N1.85 scaling.";
    case 0x2C: return "All Y values are equal to 0 for one or more curves. Cannot use logarithmic scaling.";
    case 0x2D: return "Probabilities must be > 0";
    case 0x2E: return "Probabilities must be less than 100";
    case 0x2F: return "Probabilities must be less than 1";
    case 0x30: return "All X and Y values for a triangle plot must be greater than or equal to 0.";
    case 0x31: return "All X and Y values for a triangle plot must have a sum less than or equal to 100.";
    case 0x32: return "All X and Y values for a triangle plot must have a sum less than or equal to 1.";
    case 0x33: return "Probabilities must be greater than 0 and less than 100";
    case 0x34: return "Probabilities must be greater than 0 and less than 1";
    case 0x35: return "Two or more X values in the same data set are equal. Cannot plot a bar chart.";
    default: return nullptr;
  }
}

// Called after a poke that succeeded, so it reports without changing the call's result. The mask
// drops the DDE status flags: an answer of 0x8021 (DDE_FACK with reason 0x21) gives the text about
// negative values on a log scale, while 0x8000 gives 0 and reports nothing.
void ReportScaleReplacement(const char *name, DWORD answer) {
  if (const char *why = ScaleReplacementText(answer & 0xFF))
    ReportError(
        FormatMessageText("In %s, the scale type cannot show the data and gave way to its fall-back: %s", name, why));
}
