/*
 * Loads one section at a time into a table of lower-case keys and turns its values into integers,
 * reals, lists and text. Section fills the table, and the other readers get their text through
 * Value, so it must be called before them. Numbers that cannot be read or are refused by the range
 * table go to Damaged, which keeps a count and describes the first one for the final message. A
 * missing key is not damage.
 */
#include "files/settings_source.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <winport.h>

#include "commands/value_ranges.h"
#include "files/settings_section.h"

inline namespace kv_files {

namespace {

constexpr size_t kValueBuffer = 4096;

bool ListSeparator(char ch) { return ch == ',' || ch == ' ' || ch == '\t'; }

// The next token of a free-format list from the position, which moves past the token and one separator group
// (blanks with at most one comma).
std::string NextToken(const std::string &text, size_t &at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  // Two commas in a row give an empty token: "1,,3" yields "1", "" and "3". The number parsers
  // refuse the empty one, so a list stops there.
  const size_t begin = at;
  while (at < text.size() && !ListSeparator(text[at])) ++at;
  std::string token = text.substr(begin, at - begin);
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at < text.size() && text[at] == ',') ++at;
  return token;
}

bool ParseInteger(const std::string &token, int32_t &out) {
  if (token.empty()) return false;
  char *end = nullptr;
  errno = 0;
  const long long value = std::strtoll(token.c_str(), &end, 10);
  // The whole token has to be an integer in 32-bit range, so "3.5" is refused; the output is
  // written only on success.
  if (*end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

bool ParseReal(const std::string &token, double &out) {
  // The character check keeps out forms that strtod would accept, such as "inf", "nan" and
  // hexadecimal. An overflow such as 1e999 passes it and is caught by isfinite below.
  if (token.empty() || token.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char *end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  if (*end != '\0' || end == token.c_str() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

// Stops at the first token that does not parse, so the result counts the leading fields that were
// stored. Tokens beyond the last field are ignored.
size_t kv_ReadNumberList(const std::string &text, const std::vector<ListField> &fields) {
  size_t at = 0, stored = 0;
  for (const ListField &field : fields) {
    const std::string token = NextToken(text, at);
    if (field.integer != nullptr ? !ParseInteger(token, *field.integer) : !ParseReal(token, *field.real)) break;
    ++stored;
  }
  return stored;
}

std::optional<int32_t> kv_ReadHex8(const std::string &text, size_t at) {
  if (at + 8 > text.size()) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = at; i < at + 8; ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (!std::isxdigit(ch)) return std::nullopt;
    value = value * 16u + static_cast<uint32_t>(std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10);
  }
  // All 32 bits are used, so FFFFFFFF comes out as -1; text after the eighth digit is not looked
  // at.
  return static_cast<int32_t>(value);
}

void SettingsSource::Section(const char *name) {
  section_ = name;
  values_.clear();
  for (const std::string &entry : kv_SectionEntries(name, file_)) {
    const size_t equals = entry.find('=');
    std::string key = entry.substr(0, equals);
    // Value folds the key it looks for in the same way, which makes the lookup independent of
    // case.
    for (char &ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string value = equals != std::string::npos ? entry.substr(equals + 1) : std::string();
    // One pair of enclosing quotes is removed, as the profile functions do.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.size() >= kValueBuffer) value.resize(kValueBuffer - 1);
    values_.emplace(std::move(key), std::move(value));
  }
}

std::optional<std::string> SettingsSource::Value(const std::string &key) const {
  std::string folded = key;
  for (char &ch : folded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const auto found = values_.find(folded);
  // An empty value counts as missing, so "Title1=" leaves the field alone just as an absent line
  // does.
  if (found == values_.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

// The profile functions' integer: optional sign, then decimal digits or "0x" and hexadecimal digits, wrapping as a
// 32-bit value; the fallback when the value has no digits.
int SettingsSource::Int(const std::string &key, int fallback) const {
  const std::optional<std::string> value = Value(key);
  if (!value) return fallback;
  const std::string &text = *value;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Unsigned arithmetic makes the wrapping well defined: 4294967295 gives -1.
  uint32_t number = 0;
  // A hexadecimal digit must follow the prefix. "0x1F" gives 31, while a bare "0x" is read as the
  // decimal 0.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
    for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
      const int ch = std::tolower(static_cast<unsigned char>(text[i]));
      number = number * 16u + static_cast<uint32_t>(std::isdigit(ch) ? ch - '0' : ch - 'a' + 10);
    }
  } else {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return fallback;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
      number = number * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  return static_cast<int>(negative ? 0u - number : number);
}

void SettingsSource::IntIfNotNegative(const std::string &key, int32_t &field) const {
  // A negative number in the file cannot be told from a missing key here, and both leave the field
  // unchanged.
  const int value = Int(key, -1);
  if (value >= 0) field = value;
}

ListRead SettingsSource::List(const std::string &key, const std::vector<ListField> &fields, SetBy set_by) {
  const std::optional<std::string> value = Value(key);
  if (!value) return ListRead::Missing;
  // Parsing and range checks work on local copies, so a refused number leaves every field as it
  // was. A list that is merely short still stores its good start: "4,x,6" for three integers sets
  // the first to 4, keeps the other two and returns Damaged.
  std::vector<int32_t> integers(fields.size());
  std::vector<double> reals(fields.size());
  std::vector<ListField> read;
  for (size_t i = 0; i < fields.size(); ++i) read.push_back(fields[i].integer ? In(integers[i]) : In(reals[i]));
  const size_t stored = kv_ReadNumberList(*value, read);
  for (size_t i = 0; i < stored && set_by.word != nullptr; ++i) {
    double number = fields[i].integer ? integers[i] : reals[i];
    // Picks the argument of the command word whose range applies. With first at 2 the items use 2,
    // 3, 4 and so on, or 2 throughout when each is set. An explicit arguments list takes
    // precedence, and 0, also used past its end, means no check.
    const int n = !set_by.arguments.empty() ? (i < set_by.arguments.size() ? set_by.arguments[i] : 0)
                                            : set_by.first + (set_by.each ? 0 : static_cast<int>(i));
    if (n != 0 && !Ranged(key, set_by.word, n, number)) return ListRead::Damaged;
    if (fields[i].integer)
      integers[i] = static_cast<int32_t>(number);
    else
      reals[i] = number;
  }
  for (size_t i = 0; i < stored; ++i) {
    if (fields[i].integer)
      *fields[i].integer = integers[i];
    else
      *fields[i].real = reals[i];
  }
  if (stored == fields.size()) return ListRead::Complete;
  Damaged(key);
  return ListRead::Damaged;
}

bool SettingsSource::Ranged(const std::string &key, const char *word, int n, double &value) {
  const ValueRange *row = kv_RangeOf(word, n);
  // Both limits are inclusive, and a word without a row in the table has no limits.
  if (row == nullptr || (value >= row->low && value <= row->high)) return true;
  // A held row moves the value into range and succeeds without counting damage; otherwise the
  // value is refused and recorded.
  if (row->held) {
    value = kv_HeldToRange(word, n, value);
    return true;
  }
  Damaged(key, kv_RangeMessage(row->what, row->low, row->high));
  return false;
}

int SettingsSource::RangedInt(const std::string &key, int fallback, const char *word, int n) {
  double value = Int(key, fallback);
  // A refused number is counted as damage and replaced by the fallback. The fallback for a missing
  // key goes through the same check.
  return Ranged(key, word, n, value) ? static_cast<int>(value) : fallback;
}

std::optional<double> SettingsSource::RangedAtof(const std::string &key, const char *word, int n) {
  std::optional<double> value = Atof(key);
  if (value && !Ranged(key, word, n, *value)) return std::nullopt;
  return value;
}

std::optional<int> SettingsSource::Atoi(const std::string &key) {
  const std::optional<std::string> value = Value(key);
  if (!value) return std::nullopt;
  char *end = nullptr;
  errno = 0;
  const long long number = std::strtoll(value->c_str(), &end, 10);
  // Stricter than Int: no leading number, or one beyond 32 bits, is damage instead of a fallback
  // or a wrapped value. Trailing text is allowed, so "12pt" gives 12.
  if (end == value->c_str() || errno != 0 || number < INT32_MIN || number > INT32_MAX) {
    Damaged(key);
    return std::nullopt;
  }
  return static_cast<int>(number);
}

std::optional<double> SettingsSource::Atof(const std::string &key) {
  const std::optional<std::string> value = Value(key);
  if (!value) return std::nullopt;
  size_t length = 0;
  while (length < value->size() && std::strchr("0123456789+-.eE", (*value)[length]) != nullptr) ++length;
  double number = 0;
  // Only the leading run of number characters is parsed. "1.5pt" gives 1.5, but "2em" leaves "2e",
  // which is not a complete number and counts as damage.
  if (!ParseReal(value->substr(0, length), number)) {
    Damaged(key);
    return std::nullopt;
  }
  return number;
}

bool SettingsSource::Text(const std::string &key, char *field, size_t size) const {
  const std::optional<std::string> value = Value(key);
  if (!value) return false;
  // The text may fill the whole field, since this form is padded with blanks and has no closing
  // NUL; Direct is the NUL-ended counterpart.
  const size_t length = std::min(value->size(), size);
  std::memcpy(field, value->data(), length);
  std::memset(field + length, ' ', size - length);
  return true;
}

bool SettingsSource::Direct(const std::string &key, char *field, size_t size) const {
  const std::optional<std::string> value = Value(key);
  // A size of 0 is turned away because size - 1 below would wrap round to a huge length.
  if (!value || size == 0) return false;
  const size_t length = std::min(value->size(), size - 1);
  std::memcpy(field, value->data(), length);
  std::memset(field + length, 0, size - length);  // nothing of the text it replaces stays behind its end
  return true;
}

bool SettingsSource::Hex8(const std::string &key, int32_t &field) {
  const std::optional<std::string> value = Value(key);
  if (!value) return false;
  const std::optional<int32_t> number = kv_ReadHex8(*value, 0);
  // Missing and damaged both return false with the field unchanged; only the damage count tells
  // them apart.
  if (!number) {
    Damaged(key);
    return false;
  }
  field = *number;
  return true;
}

void SettingsSource::Damaged(const std::string &key, const std::string &reason) {
  // Every damage is counted, but only the first is described. The value and the reason are added
  // just for range refusals, in the form "[Styles] TickLength=value (reason)".
  if (damage_count_++ != 0) return;
  first_damage_ = std::string("[") + section_ + "] " + key;
  if (!reason.empty()) first_damage_ += "=" + Value(key).value_or("") + " (" + reason + ")";
}

}  // namespace kv_files
