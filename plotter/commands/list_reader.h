// List-directed argument reading: the values of an argument list read in order into a handler's variables.
//
// Values are separated by commas; blanks and tabs separate as a comma does, and one comma after a value is its
// separator. An empty value leaves its variable as it was; "n*v" stands for n values v, "n*" for n empty values;
// "/" ends the list, leaving the variables not read yet as they were. An integer is an optional sign and decimal
// digits; a real also takes a decimal point and an exponent introduced by E or D. Values after the last variable
// are ignored. The list fails when a value cannot be read as its variable's type (letters, a truth value T or F,
// a ")" or any other character where a value should begin, an integer outside 32 bits, a real beyond the double
// range) or when it ends before every variable has had a value or an empty value.
//
// kv_ReadList changes the variables only when the whole list reads: a list that fails leaves every one of them as
// it was.
#ifndef KORVEX_COMMANDS_LIST_READER_H
#define KORVEX_COMMANDS_LIST_READER_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

inline namespace kv_commands {

// One variable of a list: an integer or a real.
class ListVariable {
 public:
  ListVariable(int32_t &variable) : integer_(&variable) {}  // NOLINT: the lists name their variables plainly
  ListVariable(double &variable) : real_(&variable) {}      // NOLINT

  int32_t *integer() const { return integer_; }
  double *real() const { return real_; }

 private:
  int32_t *integer_ = nullptr;
  double *real_ = nullptr;
};

// Reads the list (length characters, no NUL needed) into the variables; false when the list fails.
bool kv_ReadList(const char *list, size_t length, std::initializer_list<ListVariable> variables);
// The same for a list of count variables that is built at run time.
bool kv_ReadList(const char *list, size_t length, const ListVariable *variables, size_t count);

// As kv_ReadList, but a list that fails leaves the values read before the failure in their variables, as when the
// variables are read one after the other.
bool kv_ReadListUpToFailure(const char *list, size_t length, std::initializer_list<ListVariable> variables);
bool kv_ReadListUpToFailure(const char *list, size_t length, const ListVariable *variables, size_t count);

// How many values the list gives at most: r for "r*v", one for any other value, none for an empty value; counting
// stops at "/".
uint64_t kv_ListValueCount(const char *list, size_t length);

}  // namespace kv_commands

#endif
