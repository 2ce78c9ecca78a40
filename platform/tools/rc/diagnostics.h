// Source locations and the error that stops the compiler on a broken script.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace rc {

struct Location {
  std::shared_ptr<const std::string> file;
  int line = 0;

  std::string text() const { return (file ? *file : std::string("<command line>")) + ":" + std::to_string(line); }
};

// what() reads "file:line: error: message".
class CompileError : public std::runtime_error {
 public:
  CompileError(const Location &where, const std::string &message)
      : std::runtime_error(where.text() + ": error: " + message) {}
};

}  // namespace rc
