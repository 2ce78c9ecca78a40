// The Run command's core: the checks of the input tables, their mapping to the stage list, and the run driver.
#pragma once

#include <string>
#include <vector>

#include "chain_file.h"

// The first warning that a Touchstone file gave while the stage list was built; empty when none.
extern std::string run_notice;

// 1 when no row of the stage table is filled, else 0.
int table_empty_cells(const std::vector<StageCells> &rows);

// Checks both input tables and builds the stage list (one stage a used row); sets Pin, freq_start and numcomp.
// Returns 0 with status_text set after a failed check.
int load_stage_list(const ChainCells &tables);

// Rejects duplicate stage names and runs the calculation; 0 when it stopped with an error text in status_text.
int zintu();
