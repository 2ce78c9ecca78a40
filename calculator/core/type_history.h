// The row history of the stage table's type cells and the one routine that keeps it.
#pragma once

#include <string>
#include <vector>

#include "pila.h"

extern pila type_history;

enum HistoryOp {
  history_push = 1,      // a loaded row
  history_clear = 2,     // File New, chain-file load
  history_replaced = 3,  // a type cell got new contents
  history_deleted = 4,   // a row was deleted
  history_inserted = 5,  // a row was inserted
};

// Keeps type_history; returns 1 when op 3 finds the row's type unchanged, else 0.
int comboisupdated(int row, const std::string &text, int op);

// Op 1 for the rows of a loaded chain, from row 0 on: each row's type pushed in turn, the history traced once after
// the last (a trace of the whole history after each push would cost a long chain the square of its rows).
void push_loaded_types(const std::vector<std::string> &types);
