// The preprocessor of resource scripts: comments, line splicing, #define/#undef, #include, conditionals and the
// expansion of object-like macros. Included C headers (.h, .c, ...) contribute only their directives.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tokens.h"

namespace rc {

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<std::filesystem::path> includeDirs);

  // A definition from the command line (NAME or NAME=value).
  void define(const std::string &name, const std::string &value);

  // The script's tokens after preprocessing, each with the location it came from.
  std::vector<Token> run(const std::filesystem::path &script);

  // Every file read, the script first.
  const std::vector<std::filesystem::path> &files() const { return files_; }

  // Where the last line of the script ends (for errors at the end of input).
  const Location &endOfScript() const { return end_; }

 private:
  struct Macro {
    bool functionLike = false;
    bool usable = true;  // false when the body is no token list the compiler can read (a C construct)
    std::vector<Token> body;
  };
  struct Conditional {
    bool parentActive;
    bool active;
    bool taken;
    bool sawElse;
    Location where;
  };

  // `from` is where the file was asked for (an #include line; nowhere for the script).
  void processFile(const std::filesystem::path &path, const Location &from, bool directivesOnly, int depth,
                   std::vector<Token> &out);
  void directive(const std::string &line, const Location &where, const std::filesystem::path &file, bool directivesOnly,
                 int depth, std::vector<Conditional> &conditions, std::vector<Token> &out);
  void include(const std::string &argument, const Location &where, const std::filesystem::path &file, int depth,
               std::vector<Token> &out);
  void defineFromLine(const std::string &argument, const Location &where, bool lenient);
  bool condition(const std::string &expression, const Location &where);
  void expand(const std::vector<Token> &in, const Location *useSite, std::vector<std::string> &hidden,
              std::vector<Token> &out);
  // The tokens expanding the body passes over, counted without building them: at most limit + 1, and none below
  // the depth at which the expansion itself stops with its error.
  size_t bodyCount(const Macro &m, std::vector<std::string> &hidden, size_t limit) const;

  std::vector<std::filesystem::path> includeDirs_;
  std::filesystem::path scriptDir_;
  std::map<std::string, Macro> macros_;
  std::set<std::filesystem::path> onceFiles_;
  std::vector<std::filesystem::path> files_;
  Location end_;
  size_t expandedTokens_ = 0;  // tokens passed through expansion in this run, held to a budget
};

}  // namespace rc
