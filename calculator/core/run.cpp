/*
 * Turns the text cells of the input tables into the stage list and runs the calculation.
 * load_stage_list has to come first, since it sets Pin, freq_start and numcomp and hands the used
 * rows to dochain_element; zintu then checks the names, calculates and plots. A failed check
 * leaves its reason in status_text and returns 0.
 */
#include "run.h"

#include "cascade.h"
#include "chain.h"
#include "plots.h"
#include "status.h"
#include "text.h"
#include "touchstone.h"
#include "trace.h"

using namespace tavrin;

std::string run_notice;

namespace {

bool is_passive(const std::string &type) {
  return type == "Attenuator" || type == "Filter" || type == "Loss" || type == "S2p_Passive";
}

bool is_active(const std::string &type) { return type == "Amplifier" || type == "Mixer" || type == "S2p_Active"; }

bool is_s2p(const std::string &type) { return type == "S2p_Passive" || type == "S2p_Active"; }

int refuse(const char *text) {
  status_text = text;
  return 0;
}

}  // namespace

int table_empty_cells(const std::vector<StageCells> &rows) {
  for (const StageCells &row : rows) {
    // A row counts as filled once it has a chosen type and a number as its gain, or as soon as it
    // has a Touchstone type, whose gain cell may hold a file name instead.
    if ((row[1] != "Double click me" && is_number(row[2])) || is_s2p(row[1])) {
      trace("table_empty: table is not empty (%s)", row[1].c_str());
      return 0;
    }
  }
  return 1;
}

int load_stage_list(const ChainCells &tables) {
  // Each load starts afresh; without the reset numcomp would count on from the previous Run.
  free_mem(0);
  numcomp = 0;
  run_notice.clear();

  const std::string power = remove_blanks(tables.power);
  if (!is_number(power)) return refuse("ERROR: Please fill power input field ...");
  Pin = leading_number(power);

  const std::string frequency = remove_blanks(tables.frequency);
  if (is_number(frequency))
    freq_start = leading_number(frequency);
  else if (frequency == "Notused" || frequency == "Underdev")
    freq_start = 0;
  else
    return refuse("ERROR: Please fill frequency field ...");

  for (const StageCells &cells : tables.stages) {
    if (cells[1] == "Double click me") continue;
    std::string name;
    std::string type;
    double gain = 0, nf = 0, iip3 = 0, op1db = 0, psat = not_given;
    for (int column = 0; column < stage_columns; ++column) {
      // Blanks are dropped from every cell but the name, so "- 3" reads as -3 while "Stage 1"
      // keeps its space.
      const std::string text = column == 0 ? cells[0] : remove_blanks(cells[column]);
      if (text == "Fillme!") return refuse("ERROR: Please fill in all fields and/or delete not used rows");
      // The type is still empty at columns 0 and 1, and column 1 sets it before the later columns
      // depend on it. Touchstone rows are exempt in columns 2 to 5, but in column 6 anything
      // except "Optional" is checked for every type.
      const bool numeric_column = (column >= 2 && column <= 5 && !is_s2p(type)) || (column == 6 && text != "Optional");
      if (numeric_column && !is_number(text)) {
        trace("loadtable_intomemory:value into cell (%s) is not a number", text.c_str());
        return refuse("ERROR: Please check your input data ...");
      }
      const bool passive = is_passive(type);
      switch (column) {
        case 0:
          name = FXtocharpoint(text);
          trace("loadtable_intomemory: case 0->%s", name.c_str());
          break;
        case 1:
          type = text;
          if (text.empty()) {
            trace("loadtable_intomemory:error this row is empty and should have been deleted");
            return refuse("ERROR: Please delete not used rows");
          }
          if (!is_passive(text) && !is_active(text)) {
            trace("loadtable_intomemory:unexpected error");
            return refuse("ERROR: Please fill in all fields");
          }
          break;
        case 2:
          if (is_number(text)) {
            gain = leading_number(text);
          } else {
            // Only a Touchstone row gets here, because the check above has refused a non-numeric
            // gain for the other types.
            gain = getgainfromfile(text);
            if (status_text != "Ready" && run_notice.empty()) run_notice = status_text;
          }
          break;
        // Relies on column 2 having set the gain: a passive stage with gain -3 gets the noise
        // figure 3, whatever number its own cell holds.
        case 3: nf = passive ? -gain : leading_number(text); break;
        case 4: iip3 = passive ? passive_point : leading_number(text); break;
        case 5: op1db = passive ? passive_point : leading_number(text); break;
        default: psat = passive || text == "Optional" || text.empty() ? not_given : leading_number(text); break;
      }
    }
    dochain_element(name.c_str(), gain, nf, iip3, op1db, psat, not_given);
    ++numcomp;
  }
  trace("loadtable_intomemory:numcomp=%d", numcomp);
  return 1;
}

int zintu() {
  if (doubled_names() == 1) {
    status_text = "ERROR:same name (first 20 letters) for input stages are not allowed, please use different names";
    return 0;
  }
  calculate();
  // Set before plotting, so the results count as ready and the Run returns 1 even when no plot can
  // be made.
  results_ready = 1;
  trace("zintu:calculate() is ok, set results_ready to true");
  plot_run_results();
  return 1;
}
