/*
 * Turns the input tables into chain file text and back. Saving checks the cells, builds the text
 * and writes it to a temporary file that is renamed over the target. Loading reads the bytes,
 * splits them into lines and cells, and stops at the first stage line with an unknown type. A
 * refused save gives a caption and text, a refused load a status that chain_load_refusal puts into
 * words.
 */
#include "chain_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "file_bytes.h"
#include "text.h"
#include "trace.h"

std::string inputfile = "data.txt";

namespace {

const char *const box_error = "ERROR ...";
const char *const box_save = "Error Saving File";

bool fail(ChainMessage &message, const std::string &caption, const std::string &text) {
  message.caption = caption;
  message.text = text;
  return false;
}

// Column 1 holds the component type; this placeholder marks a row not filled in, which is neither
// checked nor saved.
bool used_row(const StageCells &row) { return row[1] != "Double click me"; }

bool path_exists(const std::string &path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

// The text of a line up to (not including) its end, and where the next line starts.
std::string next_line(const std::string &data, std::size_t &pos) {
  std::size_t end = pos;
  while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
  std::string line = data.substr(pos, end - pos);
  // CR, LF and CR LF each count as one line end: with one letter before a CR LF, reading from 0
  // moves pos to 3.
  pos = end;
  if (pos < data.size() && data[pos] == '\r') ++pos;
  if (pos < data.size() && data[pos] == '\n') ++pos;
  return line;
}

// Splits a line into cells at tabs; a '#' ends the line's data. Sets comment_cell to the index of the cell
// that a '#' ended, or -1.
std::vector<std::string> split_cells(const std::string &line, int &comment_cell) {
  // Starting with one cell means even an empty line gives a cell, so parse_chain_data can read
  // system[0] without a test.
  std::vector<std::string> cells(1);
  comment_cell = -1;
  for (const char c : line) {
    if (c == '#') {
      comment_cell = static_cast<int>(cells.size()) - 1;
      break;
    }
    if (c == '\t')
      cells.emplace_back();
    else
      cells.back() += c;
  }
  return cells;
}

bool write_all(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so done moves on by what was taken.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool known_type_text(const std::string &type) {
  for (const char *known :
       {"Attenuator", "Filter", "Loss", "S2p_Passive", "Amplifier", "Mixer", "S2p_Active", "Double click me", "Fillme"})
    if (type == known) return true;
  return false;
}

std::string shown_cell(const std::string &cell) {
  if (cell.size() <= chain_cell_limit) return cell;
  // cell[end] is the first byte left out. While it continues a UTF-8 character the cut moves back:
  // a two-byte character at 4095 and 4096 is dropped whole, leaving 4095 bytes.
  std::size_t end = chain_cell_limit;
  while (end > 0 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80) --end;
  return cell.substr(0, end) + "...";
}

bool check_chain_for_saving(const ChainCells &table, ChainMessage &message) {
  if (table.power == "Fill me!") {
    trace("TableWindow::savedat: Error getting Pin");
    return fail(message, box_error, "Please fill power input field before saving");
  }
  if (table.frequency == "Fill me if s2p files used") {
    trace("TableWindow::savedat: Error getting freq_start");
    return fail(message, "", "");
  }
  trace("savedat: starting saving the chain table");
  for (const StageCells &row : table.stages) {
    if (!used_row(row)) continue;
    for (int l = 0; l < stage_columns; ++l) {
      const std::string text = l == 0 ? row[l] : remove_blanks(row[l]);
      if (text == "Fillme!") return fail(message, box_error, "Please fill all required fields before saving");
      if (l >= 2 && !is_number(text) && text != "Optional") {
        // Column 2 may hold the path of an existing file instead of a number; it is tested with
        // blanks removed, as chain_file_text writes it.
        if (l == 2 && path_exists(text)) {
          trace("savedat: PathFileExists succeded");
          continue;
        }
        return fail(message, box_error, "Please fill numerical cells only with numbers and\ncheck s2p file paths");
      }
    }
  }
  return true;
}

std::string chain_file_text(const ChainCells &table) {
  std::string text = remove_blanks(table.power) + "\t" + remove_blanks(table.frequency) + "\n";
  for (const StageCells &row : table.stages) {
    if (!used_row(row)) continue;
    for (int l = 0; l < stage_columns; ++l) {
      const std::string cell = l == 0 ? row[l] : remove_blanks(row[l]);
      // An optional cell still gets its tab, so the cells after it keep their columns on loading.
      if (cell != "Optional") text += cell;
      text += l == stage_columns - 1 ? "\n" : "\t";
    }
  }
  std::string out;
  out.reserve(text.size() + table.stages.size() + 2);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool save_chain_file(const std::string &path, const ChainCells &table, ChainMessage &message) {
  if (!check_chain_for_saving(table, message)) return false;
  const std::string text = chain_file_text(table);
  // In the target's own folder, because rename cannot cross file systems; it replaces the old file
  // in one step.
  const std::string temporary = path + ".tavrin-" + std::to_string(getpid());
  // O_EXCL refuses an existing file, so a leftover of the same name has to go first.
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return fail(message, box_save, "Unable to create/open file: " + path);
  const bool written = write_all(fd, text);
  // Closed even after a failed write, and checked, since a write error may show only at close.
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    unlink(temporary.c_str());
    return fail(message, box_save, "File: " + path + " truncated.");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return fail(message, box_save, "Unable to create/open file: " + path);
  }
  return true;
}

ChainLoadResult parse_chain_data(const std::string &bytes, ChainCells &out) {
  ChainLoadResult result;
  // Data from the first 0xFF byte on is ignored; without one, find gives npos and all of it is
  // kept.
  const std::string data = bytes.substr(0, bytes.find('\xff'));
  std::size_t pos = 0;

  int comment_cell = -1;
  const std::vector<std::string> system = split_cells(next_line(data, pos), comment_cell);
  const std::string &power = system[0];
  if (power.empty() || !(std::isdigit(static_cast<unsigned char>(power[0])) || power[0] == '+' || power[0] == '-')) {
    trace("loaddat:************ERROR reading Pin, data corrupted?");
    result.status = ChainLoad::bad_power;
    return result;
  }
  // From here on out is overwritten: a bad type further down leaves the new power, the frequency
  // and the rows before it in out.
  out.power = power;
  if (system.size() < 2) {
    trace("loaddat:old data file detected");
    out.frequency = "Under dev";
  } else {
    out.frequency = system[1];
  }

  out.stages.clear();
  int line = 1;
  while (pos < data.size()) {
    ++line;
    const std::vector<std::string> cells = split_cells(next_line(data, pos), comment_cell);
    const bool empty_line = cells.size() == 1 && cells[0].empty() && comment_cell < 0;
    // A '#' in the name or type cell voids the line; one from cell 2 on keeps the stage with the
    // text before it.
    if (empty_line || (comment_cell >= 0 && comment_cell < 2)) {
      trace("loaddat:lineisvoid, NOT added row");
      continue;
    }
    StageCells row;
    // Cells past the seventh are dropped and absent ones stay empty.
    for (std::size_t k = 0; k < cells.size() && k < row.size(); ++k) row[k] = cells[k];
    if (cells.size() > 1 && !known_type_text(row[1])) {
      trace("loaddat:******** ERROR reading data file, data corrupted? cell=%s, c=%d ********", row[1].c_str(), 1);
      result.status = ChainLoad::bad_type;
      result.row = static_cast<int>(out.stages.size());
      result.cell = row[1];
      result.line = line;
      return result;
    }
    out.stages.push_back(row);
  }
  return result;
}

ChainLoadResult read_chain_file(const std::string &path, ChainCells &out) {
  std::string data;
  // Any outcome but read returns before out is touched.
  switch (read_file_bytes(path, chain_file_limit, data)) {
    case FileBytes::unopenable: return {ChainLoad::unopenable, 0, ""};
    case FileBytes::unreadable: return {ChainLoad::unreadable, 0, ""};
    case FileBytes::not_a_file: return {ChainLoad::not_a_file, 0, ""};
    case FileBytes::too_large: return {ChainLoad::too_large, 0, ""};
    case FileBytes::read: break;
  }
  return parse_chain_data(data, out);
}

std::string chain_load_refusal(const ChainLoadResult &result) {
  switch (result.status) {
    case ChainLoad::ok: return "";
    case ChainLoad::unopenable: return "the file cannot be opened";
    case ChainLoad::unreadable: return "the file cannot be read";
    case ChainLoad::not_a_file: return "it is not a file (a folder, a pipe or a device)";
    case ChainLoad::too_large: return "the file is over " + std::to_string(chain_file_limit) + " bytes";
    case ChainLoad::bad_power: return "line 1 does not start with the input power (a digit or sign)";
    case ChainLoad::bad_type:
      // row counts from 0, so 1 is added for the reader; a long cell is cut to 40 bytes.
      return "line " + std::to_string(result.line) + " (stage row " + std::to_string(result.row + 1) +
             ") has the unknown component type \"" + result.cell.substr(0, 40) +
             (result.cell.size() > 40 ? "...\"" : "\"");
  }
  return "";
}
