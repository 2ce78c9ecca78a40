// Chain data files: the two input tables as tab-separated text, one stage a line, lines ended by CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The current chain data file; "data.txt" at start.
extern std::string inputfile;

inline constexpr int stage_columns = 7;
using StageCells = std::array<std::string, stage_columns>;

// The texts of the input tables: cells (0,0) and (0,1) of the system table and the rows of the stage table.
struct ChainCells {
  std::string power;
  std::string frequency;
  std::vector<StageCells> stages;
};

// A message box to show: caption and text; no caption means a failure without a box.
struct ChainMessage {
  std::string caption;
  std::string text;
};

// A cell longer than this many bytes is shown cut: as long as the longest file path, and short enough for the
// display to draw (a text of ten megabytes is more than one request can carry).
inline constexpr std::size_t chain_cell_limit = 4096;

// The text a cell shows: the cell itself, or past chain_cell_limit bytes its first bytes up to a whole UTF-8
// character, then "...".
std::string shown_cell(const std::string &cell);

// True when the component type is one of the seven or a placeholder a chain file may hold.
bool known_type_text(const std::string &type);

// Checks the tables for saving; false with the message to show when a cell stops the save.
bool check_chain_for_saving(const ChainCells &table, ChainMessage &message);

// The file text of checked tables: only used rows, blanks removed but for names, "Optional" written empty.
std::string chain_file_text(const ChainCells &table);

// Checks the tables and writes the file through a temporary file that replaces the old one only when complete,
// so a refused or failed save leaves the old file as it was.
bool save_chain_file(const std::string &path, const ChainCells &table, ChainMessage &message);

enum class ChainLoad { ok, unopenable, unreadable, not_a_file, too_large, bad_power, bad_type };

struct ChainLoadResult {
  ChainLoad status = ChainLoad::ok;
  int row = 0;       // stage row of a bad type
  std::string cell;  // text of the bad type cell
  int line = 0;      // the file's line of a bad type, from 1
};

// Reads the bytes of a chain file into cells: every stage line gives one row of seven cells.
ChainLoadResult parse_chain_data(const std::string &data, ChainCells &out);

// Reads the file at path; unopenable or unreadable when it cannot be opened or read, not_a_file for a folder,
// FIFO or device, too_large past chain_file_limit bytes (file_bytes.h).
ChainLoadResult read_chain_file(const std::string &path, ChainCells &out);

// Why a load was refused, as a sentence for the status line; empty for ok.
std::string chain_load_refusal(const ChainLoadResult &result);
