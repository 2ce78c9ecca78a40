/*
 * Loads a two-port data file into a linked list of S2pPoint and picks one stage gain out of it.
 * getgainfromfile calls leggi_s2p, which loads the bytes, passes over everything up to the '#'
 * line, lets read_option_line set the unit and value format, and then has NumberScanner read nine
 * numbers per point. convert_pair turns the pairs into dB and angle before append_s2p_point links
 * the point at the tail. The list, the point count, the unit and the format flags are globals that
 * outlive a call, so two reads must not overlap.
 */
#include "touchstone.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

#include "file_bytes.h"
#include "status.h"
#include "trace.h"

S2pPoint *s2p_start = nullptr;
int s2p_count = 0;
int s2p_unit = 0;
int s2p_in_db = 0;
int s2p_in_ri = 0;

namespace {

// Meaningful only while s2p_start is not null; append_s2p_point and free_s2p keep the two in step.
S2pPoint *s2p_tail = nullptr;

// Free-format reading of numbers from the file's bytes with a chosen decimal separator, independent of the
// process locale.
class NumberScanner {
 public:
  // Keeps a reference to data, so the string must outlive the scanner.
  explicit NumberScanner(const std::string &data) : data_(data) {}

  std::size_t position() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }

  // Reads up to `count` numbers; returns how many were read, or -1 when the data ended before the first.
  int read(double *values, int count, char decimal) {
    // Line ends count as white space, so nine numbers may spread over several lines. A token that
    // is no number stays unread, since pos_ moves only on success.
    for (int i = 0; i < count; ++i) {
      while (pos_ < data_.size() && std::isspace(static_cast<unsigned char>(data_[pos_]))) ++pos_;
      if (pos_ >= data_.size()) return i == 0 ? -1 : i;
      if (!read_number(values[i], decimal)) return i;
    }
    return count;
  }

 private:
  bool digit_at(std::size_t p) const { return p < data_.size() && std::isdigit(static_cast<unsigned char>(data_[p])); }

  // Gathers the token into text with '.' as its point, whatever decimal is, because
  // std::from_chars takes no other. With decimal '.', "1,5" yields 1 and leaves ",5", on which the
  // next read fails; with ',' it yields 1.5.
  bool read_number(double &value, char decimal) {
    std::size_t p = pos_;
    std::string text;
    if (data_[p] == '+' || data_[p] == '-') text += data_[p++];
    bool digits = false;
    while (digit_at(p)) {
      text += data_[p++];
      digits = true;
    }
    if (p < data_.size() && data_[p] == decimal) {
      text += '.';
      ++p;
      while (digit_at(p)) {
        text += data_[p++];
        digits = true;
      }
    }
    if (!digits) return false;
    if (p < data_.size() && (data_[p] == 'e' || data_[p] == 'E')) {
      std::size_t q = p + 1;
      if (q < data_.size() && (data_[q] == '+' || data_[q] == '-')) ++q;
      // The exponent is consumed only when a digit follows: "2e" reads as 2 and leaves the 'e' for
      // the next read.
      if (digit_at(q)) {
        text += 'e';
        text.append(data_, p + 1, q - p - 1);
        for (p = q; digit_at(p); ++p) text += data_[p];
      }
    }
    // std::from_chars accepts a leading '-' but not a '+'.
    const char *first = text.c_str() + (text[0] == '+' ? 1 : 0);
    const char *last = text.c_str() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The same error code covers too large and too small, and value is left unset, so the two are
    // told apart here: 1e-400 reads as 0, 1e400 is refused.
    if (error == std::errc::result_out_of_range && !overflows(text)) {
      value = text[0] == '-' ? -0.0 : 0.0;  // too small for a double: it reads as zero
    } else if (error != std::errc() || end != last) {
      return false;  // beyond the range of a double: the number is unusable
    }
    pos_ = p;
    return true;
  }

  // Whether a number text that a double cannot hold is too large (rather than too small): its first non-zero
  // digit stands at or left of the units place once the exponent is applied.
  static bool overflows(const std::string &text) {
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
      std::size_t q = e + 1;
      const bool negative = q < text.size() && text[q] == '-';
      if (q < text.size() && (text[q] == '-' || text[q] == '+')) ++q;
      // The cap keeps a very long exponent from overflowing long long; it is far beyond what a
      // double can hold anyway.
      for (; q < text.size(); ++q) exponent = std::min(exponent * 10 + (text[q] - '0'), 1000000000LL);
      if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t nonzero = mantissa.find_first_of("123456789");
    if (nonzero == std::string::npos) return false;
    // Decimal place of the first non-zero digit: 1 for "1", 3 for "250", -2 for "0.001". With the
    // exponent added, 1e400 gives 401 and 1e-400 gives -399.
    const long long order =
        nonzero < point ? static_cast<long long>(point - nonzero) : -static_cast<long long>(nonzero - point - 1);
    return order + exponent > 0;
  }

  const std::string &data_;
  std::size_t pos_ = 0;
};

void skip_line(const std::string &data, std::size_t &pos) {
  while (pos < data.size() && data[pos] != '\n') ++pos;
  if (pos < data.size()) ++pos;
}

// Acts on the letters of the option line (the part after '#') up to its line end.
void read_option_line(const std::string &data, std::size_t &pos) {
  trace("leggi_s2p:reading format s2p");
  // Letters act one by one, not as words, so their order matters: in "GHz S DB" the G sets 1000,
  // the H finds a unit already set, and the D selects dB.
  for (; pos < data.size() && data[pos] != '\n'; ++pos) {
    switch (std::toupper(static_cast<unsigned char>(data[pos]))) {
      case 'A':
        s2p_in_db = 0;
        s2p_in_ri = 0;
        trace("leggi_s2p:s2p file not expressed in dB");
        break;
      case 'D':
        s2p_in_db = 1;
        s2p_in_ri = 0;
        break;
      case 'I':
        s2p_in_db = 0;
        s2p_in_ri = 1;
        trace("leggi_s2p:s2p file expressed in ReIm");
        break;
      case 'G':
        s2p_unit = 1000;
        trace("leggi_s2p:s2p file expressed in GHz");
        break;
      case 'K': s2p_unit = 10; break;
      case 'M':
        // M also begins "MA", so it must not replace a unit already named: "Hz S MA" stays at 1.
        // This relies on s2p_unit being 0 beforehand.
        if (s2p_unit == 0) s2p_unit = 100;
        break;
      case 'H':
        if (s2p_unit == 0) s2p_unit = 1;
        trace("leggi_s2p:s2p file expressed in Hz");
        break;
      default: break;
    }
  }
  if (pos < data.size()) ++pos;
}

// Magnitude in dB and angle of one pair as the present value format gives it.
void convert_pair(double a, double b, double &db, double &angle) {
  if (s2p_in_db) {
    db = a;
    angle = b;
  } else if (s2p_in_ri) {
    // The pair 3, 4 has the magnitude 5, about 13.98 dB.
    db = 20.0 * std::log10(std::sqrt(a * a + b * b));
    angle = std::atan(b / a);
  } else {
    // Magnitude 1 gives 0 dB and 10 gives 20 dB; 0 gives minus infinity.
    db = 20.0 * std::log10(a);
    angle = b;
  }
}

}  // namespace

void append_s2p_point(double freq, double s11_db, double s11_ang, double s21_db, double s21_ang, double s12_db,
                      double s12_ang, double s22_db, double s22_ang) {
  // With nothrow a failed allocation comes back as null, so the message and exit below are reached
  // instead of an exception.
  auto *point =
      new (std::nothrow) S2pPoint{freq, s11_db, s11_ang, s21_db, s21_ang, s12_db, s12_ang, s22_db, s22_ang, nullptr};
  if (point == nullptr) {
    std::fputs("Memory allocation failed\n", stdout);
    std::exit(1);
  }
  if (s2p_start == nullptr)
    s2p_start = point;
  else
    s2p_tail->next = point;
  s2p_tail = point;
}

void free_s2p() {
  while (s2p_start != nullptr) {
    S2pPoint *next = s2p_start->next;
    delete s2p_start;
    s2p_start = next;
  }
  s2p_tail = nullptr;
}

int leggi_s2p(const char *path) {
  std::string data;
  switch (read_file_bytes(path, touchstone_file_limit, data)) {
    case FileBytes::read: break;
    case FileBytes::unopenable: trace("leggi_s2p:File %s failed to open, is data file present?", path); return 0;
    case FileBytes::unreadable: trace("leggi_s2p:File %s cannot be read", path); return 0;
    case FileBytes::not_a_file:
      trace("leggi_s2p:File %s refused: not a file (a folder, a pipe or a device)", path);
      return 0;
    case FileBytes::too_large:
      trace("leggi_s2p:File %s refused: over %zu bytes", path, touchstone_file_limit);
      return 0;
  }
  // A file refused above leaves the earlier list in place; from here on the old points are gone,
  // whatever the new data holds.
  free_s2p();

  // Header: comments and stray characters up to the option line.
  std::size_t pos = 0;
  for (;;) {
    if (pos >= data.size()) return 0;
    const char c = data[pos];
    if (c == '#') {
      ++pos;
      break;
    }
    if (c == '!') {
      skip_line(data, pos);
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) trace("leggi_s2p: s2p file format not recognized");
      ++pos;
    }
  }
  read_option_line(data, pos);

  // Up to the first data line: comment lines, lines that start with a line end or a tab, leading blanks.
  s2p_count = 0;
  while (pos < data.size()) {
    const char c = data[pos];
    if (c == '!' || c == '\n' || c == '\r' || c == '\t') {
      if (c != '!') trace("leggi_s2p: commented line detected");
      skip_line(data, pos);
    } else if (c == ' ') {
      ++pos;
    } else {
      break;
    }
  }
  // Kept so that the decimal comma can be tried from the first data line again.
  const std::size_t data_start = pos;

  NumberScanner scanner(data);
  scanner.seek(data_start);
  char decimal = '.';
  // Frequencies must rise strictly; starting at -1 lets a first point at 0 through.
  double previous = -1;
  for (;;) {
    double v[9];
    int n = scanner.read(v, 9, decimal);
    if (n < 0) break;
    // In a decimal-comma file the first record usually comes up short, and the comma then stays in
    // force for the rest. When points were already read, the restart either comes up short again
    // or yields the first frequency a second time, and the check below ends the read with 2
    // instead of storing points twice.
    if (n < 9) {
      trace("leggi_s2p: ERROR reading s2p file, possibly decimal international settings mess - trying german");
      decimal = ',';
      scanner.seek(data_start);
      n = scanner.read(v, 9, decimal);
      if (n != 9) {
        decimal = '.';
        trace("leggi_s2p: ERROR reading s2p file, possibly decimal international settings mess - german failed:%d", n);
        if (n < 0) return s2p_count > 0 ? 1 : 0;
      }
    }
    if (n != 9 || v[0] <= previous) {
      trace("leggi_s2p: ERROR reading s2p file, possibly decimal international settings mess:%d", n);
      trace("leggi_s2p: EOF reached after errors");
      return s2p_count > 0 ? 2 : 0;
    }
    S2pPoint p{};
    p.freq = v[0];
    convert_pair(v[1], v[2], p.s11_db, p.s11_ang);
    convert_pair(v[3], v[4], p.s21_db, p.s21_ang);
    convert_pair(v[5], v[6], p.s12_db, p.s12_ang);
    convert_pair(v[7], v[8], p.s22_db, p.s22_ang);
    append_s2p_point(p.freq, p.s11_db, p.s11_ang, p.s21_db, p.s21_ang, p.s12_db, p.s12_ang, p.s22_db, p.s22_ang);
    previous = v[0];
    ++s2p_count;
    trace("leggi_s2p: fscanf read 9 items successfully: %d", s2p_count);
  }
  trace("leggi_s2p: EOL detected");
  return s2p_count > 0 ? 1 : 0;
}

double getgainfromfile(const std::string &path) {
  const int r = leggi_s2p(path.c_str());
  if (r == 1)
    status_text = "Ready";
  else if (r == 2)
    status_text = s2p_partial_text;
  else
    status_text = "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal sign [./,] mismatch)";
  double gain = s2p_gain_missing;
  // Frequencies rise strictly, so at most one point matches. The value is compared as written in
  // the file, not scaled by s2p_unit, and a partly read file still supplies its gain.
  for (const S2pPoint *p = s2p_start; p != nullptr; p = p->next)
    if (p->freq == 1.0) gain = p->s12_db;
  // Cleared so that M or H in the next file's option line can set the unit again.
  s2p_unit = 0;
  free_s2p();
  trace("getgainfromfile: returning gain=%f from %s", gain, path.c_str());
  return gain;
}
