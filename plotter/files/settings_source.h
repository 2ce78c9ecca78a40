// The keys of one INI-form settings file, read by the profile rules (names without regard to case, one pair of
// quotes removed, blanks around a value dropped, an empty value taken as a missing key), with a record of the
// values that could not be read.
#ifndef KORVEX_FILES_SETTINGS_SOURCE_H
#define KORVEX_FILES_SETTINGS_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

inline namespace kv_files {

// A field a list of numbers is read into.
struct ListField {
  int32_t *integer = nullptr;
  double *real = nullptr;
};
inline ListField In(int32_t &field) { return ListField{&field, nullptr}; }
inline ListField In(double &field) { return ListField{nullptr, &field}; }

enum class ListRead { Missing, Complete, Damaged };

// The command word whose arguments from `first` on set the same fields as a list of a file: the list's values keep
// to that word's rows of the value ranges.
struct SetBy {
  const char *word = nullptr;
  int first = 1;
  bool each = false;  // every value of the list is argument `first` (a list of widths of one kind)
  // When given, the argument of each value of the list in order (0: a value no argument of the word sets); `first`
  // and `each` are then not read.
  std::vector<int> arguments = {};
};

// Largest settings, colour or preferences file read: far above any the program writes.
constexpr uint64_t kSettingsFileLimit = uint64_t{4} << 20;

class SettingsSource {
 public:
  explicit SettingsSource(const char *file) : file_(file) {}

  // The section that the following keys are read from; its entries are read from the file once.
  void Section(const char *name);

  // The value, cut at 4095 characters; nothing when the key is missing or its value empty.
  std::optional<std::string> Value(const std::string &key) const;
  bool Has(const std::string &key) const { return Value(key).has_value(); }
  // The profile's integer reading: decimal, or hexadecimal after "0x"; fallback when missing or not a number.
  int Int(const std::string &key, int fallback) const;
  // Sets the field when the key reads as an integer of 0 or more.
  void IntIfNotNegative(const std::string &key, int32_t &field) const;
  // A free-format list of numbers separated by commas or blanks, into the fields in order. A number that cannot be
  // read, or too few numbers, ends the reading (fields before it keep their new values) and is recorded. With the
  // word that sets the fields, a value its range refuses is recorded with its reason and no field changes; a value
  // a held row names is brought within it.
  ListRead List(const std::string &key, const std::vector<ListField> &fields, SetBy set_by = {});
  // Whether the key's value keeps to the range of argument n of the word (brought within a held row); false after
  // the refusal is recorded with its reason.
  bool Ranged(const std::string &key, const char *word, int n, double &value);
  // Int's value kept to the range of argument n of the word: the fallback when the range refuses it (recorded).
  int RangedInt(const std::string &key, int fallback, const char *word, int n);
  // The integer or real number at the start of the value; nothing when missing; a value that does not start with
  // a number is recorded and gives nothing.
  std::optional<int> Atoi(const std::string &key);
  std::optional<double> Atof(const std::string &key);
  // Atof's value when it keeps to the range of argument n of the word (brought within a held row); nothing when the
  // range refuses it (recorded).
  std::optional<double> RangedAtof(const std::string &key, const char *word, int n);
  // The value in a blank-padded field of size characters, cut or blank-filled; false (field unchanged) when missing.
  bool Text(const std::string &key, char *field, size_t size) const;
  // The value in a NUL-terminated field of size bytes (at most size - 1 characters, NULs after them); false when
  // missing.
  bool Direct(const std::string &key, char *field, size_t size) const;
  // Eight hexadecimal digits into the field; false when missing or not hexadecimal (recorded).
  bool Hex8(const std::string &key, int32_t &field);

  // Records a value that could not be read; with a reason, the file's line and the reason.
  void Damaged(const std::string &key, const std::string &reason = std::string());
  int damage_count() const { return damage_count_; }
  // "[Section] key" of the first value that could not be read.
  const std::string &first_damage() const { return first_damage_; }

 private:
  const char *file_;
  const char *section_ = "";
  std::unordered_map<std::string, std::string> values_;  // the section's values by key in lower case
  int damage_count_ = 0;
  std::string first_damage_;
};

// Reads a list of numbers separated by commas or blanks into the fields; the number of fields stored.
size_t kv_ReadNumberList(const std::string &text, const std::vector<ListField> &fields);

// Eight hexadecimal digits of the text at the position as a 32-bit value; nothing when any is not hexadecimal.
std::optional<int32_t> kv_ReadHex8(const std::string &text, size_t at);

}  // namespace kv_files

#endif
