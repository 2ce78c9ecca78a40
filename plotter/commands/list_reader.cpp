/*
 * Parses an argument list in two steps: Stage turns the text into one Staged entry per variable,
 * then Commit copies the entries marked as given into the caller's variables. kv_ReadList commits
 * only after Stage succeeds, while kv_ReadListUpToFailure commits in both cases and passes on
 * Stage's result. Their initializer_list forms forward to the pointer-and-count forms.
 * kv_ListValueCount walks the text on its own with looser rules and stores nothing, so it also
 * counts words that Stage would reject.
 */
#include "commands/list_reader.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

inline namespace kv_commands {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// A ")" ends a value but cannot begin one: "1)" reads for one variable and fails for two.
bool EndsValue(char c) { return c == ',' || c == '/' || c == ')' || IsBlank(c); }

bool ReadInteger(const std::string &token, int32_t &value) {
  const char *first = token.data();
  const char *last = first + token.size();
  // std::from_chars takes a minus sign but no plus sign.
  if (first < last && *first == '+') ++first;
  if (first == last || !(IsDigit(*first) || (*first == '-' && first + 1 < last && IsDigit(first[1])))) return false;
  auto [end, error] = std::from_chars(first, last, value);
  // Requiring end == last refuses "1.5", where from_chars stops at the point. The value may
  // already hold 1 by then, so callers must go by the result.
  return error == std::errc() && end == last;
}

// An optional sign, digits with an optional decimal point (at least one digit), an optional exponent after E or D.
bool ReadReal(const std::string &token, double &value) {
  // A copy, because the exponent letter is rewritten below: from_chars knows "e" but not "D", so
  // "1D3" becomes "1e3".
  std::string number = token;
  size_t i = 0;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
  // Counts the digits on both sides of the point, so "5." and ".5" pass and "." fails.
  size_t digits = 0;
  while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
  if (i < number.size() && number[i] == '.') ++i;
  while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
  if (digits == 0) return false;
  bool negative_exponent = false;
  if (i < number.size() && (number[i] == 'E' || number[i] == 'e' || number[i] == 'D' || number[i] == 'd')) {
    number[i++] = 'e';
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative_exponent = number[i++] == '-';
    const size_t exponent = i;
    while (i < number.size() && IsDigit(number[i])) ++i;
    if (i == exponent) return false;
  }
  if (i != number.size()) return false;
  const char *first = number.data() + (number[0] == '+' ? 1 : 0);
  double v = 0.0;
  auto [end, error] = std::from_chars(first, number.data() + number.size(), v);
  // from_chars reports overflow and underflow with the same error and leaves v alone; the
  // exponent's sign tells them apart. "1e-999" gives zero, "1e999" fails.
  if (error == std::errc::result_out_of_range && negative_exponent) {
    v = number[0] == '-' ? -0.0 : 0.0;  // too small for a double: it underflows to zero
  } else if (error != std::errc() || !std::isfinite(v)) {
    return false;
  }
  value = v;
  return true;
}

// A value read for one variable, kept until the whole list has read.
struct Staged {
  // Stays false for empty values, for variables after a "/" and for those a failure kept from
  // being read; Commit skips these.
  bool given = false;
  int32_t integer = 0;
  double real = 0.0;
};

// The variable's type picks the reader, not the look of the token: "1.5" fails for an integer
// variable.
bool Store(const ListVariable &variable, const std::string &token, Staged &staged) {
  staged.given = variable.integer() != nullptr ? ReadInteger(token, staged.integer) : ReadReal(token, staged.real);
  return staged.given;
}

// Reads the list into staged values; true when the whole list reads. After a failure the staged values are the
// ones read before it.
bool Stage(const char *list, size_t length, const ListVariable *variable, size_t count, std::vector<Staged> &staged) {
  size_t next = 0;  // the variable the next value goes to
  size_t i = 0;
  bool slash = false;
  while (next < count && !slash) {
    while (i < length && IsBlank(list[i])) ++i;
    // The text ran out with variables still waiting. For three variables "1,2," fails, as the last
    // comma only closes the 2, while "1,2,," and "1,2/" succeed.
    if (i >= length) return false;
    const char c = list[i];
    if (c == ',') {  // an empty value
      ++i;
      ++next;
      continue;
    }
    if (c == '/') {
      slash = true;
      break;
    }
    if (!(IsDigit(c) || c == '+' || c == '-' || c == '.')) return false;
    size_t end = i;
    while (end < length && !EndsValue(list[end])) ++end;
    std::string token(list + i, end - i);
    i = end;
    while (i < length && IsBlank(list[i])) ++i;
    // Takes the one comma that belongs to this value, so "1 , 2" holds no empty value, and a
    // further comma counts as one.
    if (i < length && list[i] == ',') ++i;

    size_t repeat = 1;
    const size_t star = token.find('*');
    if (star != std::string::npos) {
      int32_t n = 0;
      // The repeat count must be unsigned and at least 1: "3*1.5" repeats 1.5 three times, "0*5"
      // and "+2*5" fail.
      if (star == 0 || !ReadInteger(token.substr(0, star), n) || n < 1 || token[0] == '+' || token[0] == '-')
        return false;
      repeat = static_cast<size_t>(n);
      token.erase(0, star + 1);
      if (token.empty()) {  // n empty values
        // Capped so that next never passes count: with four variables and next at 1, "9*" skips
        // three.
        next += repeat < count - next ? repeat : count - next;
        continue;
      }
    }
    // Stops at the last variable, so "5*0" for three variables sets three zeros and drops the
    // rest.
    for (size_t r = 0; r < repeat && next < count; ++r, ++next)
      if (!Store(variable[next], token, staged[next])) return false;
  }
  return true;
}

// Entry k belongs to variable k, so the variables must number at least staged.size().
void Commit(const ListVariable *variable, const std::vector<Staged> &staged) {
  for (size_t k = 0; k < staged.size(); ++k) {
    if (!staged[k].given) continue;
    if (variable[k].integer() != nullptr)
      *variable[k].integer() = staged[k].integer;
    else
      *variable[k].real() = staged[k].real;
  }
}

}  // namespace

bool kv_ReadList(const char *list, size_t length, std::initializer_list<ListVariable> variables) {
  return kv_ReadList(list, length, variables.begin(), variables.size());
}

bool kv_ReadList(const char *list, size_t length, const ListVariable *variables, size_t count) {
  std::vector<Staged> staged(count);
  if (!Stage(list, length, variables, count, staged)) return false;
  Commit(variables, staged);
  return true;
}

// "3*7,,2/9" gives 4: three for the repeat, none for the empty value, one for the 2, and the "/"
// ends the count. The sum has 64 bits because several repeats near the 32-bit limit can add up
// past it.
uint64_t kv_ListValueCount(const char *list, size_t length) {
  uint64_t values = 0;
  for (size_t i = 0; i < length && list[i] != '/';) {
    size_t end = i;
    while (end < length && !EndsValue(list[end])) ++end;
    if (end == i) {  // a separator or a character no value begins with
      ++i;
      continue;
    }
    const std::string token(list + i, end - i);
    const size_t star = token.find('*');
    int32_t repeat = 0;
    // "3*" adds nothing, since no value follows the star, and neither does "0*5" or "x*5", whose
    // count is no positive integer.
    if (star == std::string::npos)
      ++values;
    else if (star + 1 < token.size() && ReadInteger(token.substr(0, star), repeat) && repeat > 0)
      values += static_cast<uint64_t>(repeat);
    i = end;
  }
  return values;
}

bool kv_ReadListUpToFailure(const char *list, size_t length, std::initializer_list<ListVariable> variables) {
  return kv_ReadListUpToFailure(list, length, variables.begin(), variables.size());
}

bool kv_ReadListUpToFailure(const char *list, size_t length, const ListVariable *variables, size_t count) {
  std::vector<Staged> staged(count);
  const bool read = Stage(list, length, variables, count, staged);
  Commit(variables, staged);
  return read;
}

}  // namespace kv_commands
