#include "preprocessor.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "expression.h"
#include "source_file.h"

namespace rc {

namespace fs = std::filesystem;

namespace {

// C library headers: they declare nothing a resource script can use, so when the search path does not hold them
// an #include <...> of one is passed over.
constexpr std::string_view kCLibraryHeaders[] = {
    "assert.h", "ctype.h",  "errno.h", "float.h",  "inttypes.h", "limits.h", "math.h",  "stdarg.h", "stdbool.h",
    "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h",   "time.h",   "uchar.h", "wchar.h"};

// Extensions of files whose lines other than directives are C code.
constexpr std::string_view kCExtensions[] = {".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx"};

// The script is at depth 0, so a file may lie at most 32 inclusions below it.
constexpr int kMaxIncludeDepth = 32;
// Bounds far above any real script, so hostile input ends with an error instead of exhausting stack, memory or time.
constexpr size_t kMaxMacroNesting = 256;          // macros expanding inside macros
constexpr size_t kMaxExpandedTokens = 4'000'000;  // tokens expansion may pass over in one run
constexpr size_t kMaxFilesRead = 4096;            // the script and every inclusion, counted each time

struct Line {
  std::string text;
  int number;
};

// The cast matters: isalnum is undefined for negative values, which bytes above 0x7F become where
// char is signed.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A blank or empty text gives an empty string. Carriage returns are not in the set, as
// logicalLines has already dropped them.
std::string trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\f\v");
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t\f\v");
  return std::string(s.substr(b, e - b + 1));
}

// Removes // and /* */ comments (a comment becomes a space); strings and character constants are kept whole.
// inBlock carries an open /* */ comment from line to line.
std::string stripComments(const std::string &s, bool &inBlock) {
  std::string out;
  enum { Code, String, Char } state = Code;
  for (size_t i = 0; i < s.size();) {
    if (inBlock) {
      const size_t close = s.find("*/", i);
      // The rest of the line lies inside the comment, and inBlock stays set for the next line.
      if (close == std::string::npos) break;
      i = close + 2;
      inBlock = false;
      out += ' ';
      continue;
    }
    const char c = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (state == Code) {
      if (c == '/' && next == '/') break;
      if (c == '/' && next == '*') {
        inBlock = true;
        i += 2;
        continue;
      }
      if (c == '"') state = String;
      if (c == '\'') state = Char;
    } else if (c == '\\' && next != '\0') {
      // Copying the pair at once keeps an escaped quote from ending the string, and // inside a
      // string from being taken for a comment.
      out += c;
      out += next;
      i += 2;
      continue;
    } else if (state == String && c == '"') {
      // A doubled quote stands for one quote inside a script string, so the state stays String and
      // both characters are kept for the tokenizer.
      if (next == '"') {
        out += "\"\"";
        i += 2;
        continue;
      }
      state = Code;
    } else if (state == Char && c == '\'') {
      state = Code;
    }
    out += c;
    ++i;
  }
  return out;
}

// The file's lines with backslash-newline joins made and comments removed, each with its first line's number.
std::vector<Line> logicalLines(const std::string &content) {
  std::vector<std::string> physical;
  std::istringstream in(content);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    physical.push_back(std::move(l));
  }
  std::vector<Line> lines;
  bool inBlock = false;
  for (size_t i = 0; i < physical.size(); ++i) {
    Line line{physical[i], static_cast<int>(i + 1)};
    // Joining comes before the removal of comments, so a // comment ending in a backslash also
    // takes in the next line. A backslash on the last line has nothing to join and stays in the
    // text.
    while (!line.text.empty() && line.text.back() == '\\' && i + 1 < physical.size()) {
      line.text.pop_back();
      line.text += physical[++i];
    }
    line.text = stripComments(line.text, inBlock);
    lines.push_back(std::move(line));
  }
  return lines;
}

// May return an empty string or one starting with a digit; callers that need a proper macro name
// check for themselves.
std::string leadingIdentifier(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isIdentChar(s[i])) ++i;
  return std::string(s.substr(0, i));
}

bool isCFile(const fs::path &path) {
  std::string ext = path.extension().string();
  // Lower-casing first makes FILE.H count as a C header too.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::find(std::begin(kCExtensions), std::end(kCExtensions), ext) != std::end(kCExtensions);
}

}  // namespace

Preprocessor::Preprocessor(std::vector<fs::path> includeDirs) : includeDirs_(std::move(includeDirs)) {
  // Headers conventionally test RC_INVOKED to hide declarations from a resource compiler.
  define("RC_INVOKED", "1");
}

void Preprocessor::define(const std::string &name, const std::string &value) {
  Macro m;
  // The empty Location means an error in the value names no file. A later definition of the same
  // name replaces this one.
  m.body = tokenize(value, Location{});
  macros_[name] = std::move(m);
}

std::vector<Token> Preprocessor::run(const fs::path &script) {
  if (!fs::is_regular_file(script)) throw CompileError(Location{}, "cannot open script '" + script.string() + "'");
  scriptDir_ = script.parent_path();
  std::vector<Token> out;
  processFile(script, Location{}, false, 0, out);
  return out;
}

void Preprocessor::processFile(const fs::path &path, const Location &from, bool directivesOnly, int depth,
                               std::vector<Token> &out) {
  // Checked before the read, so the limit also ends a chain of repeated inclusions that stays
  // shallow.
  if (files_.size() >= kMaxFilesRead)
    throw CompileError(from, "more than " + std::to_string(kMaxFilesRead) + " files included");
  const std::string content = readSourceFile(path, from);
  files_.push_back(path);
  // The locations of this file share one string through the pointer, which also keeps the name
  // alive in tokens that outlast this call.
  const auto name = std::make_shared<const std::string>(path.string());
  const std::vector<Line> lines = logicalLines(content);
  std::vector<Conditional> conditions;
  for (const Line &line : lines) {
    const Location where{name, line.number};
    const std::string text = trim(line.text);
    if (!text.empty() && text[0] == '#') {
      // Directives are passed on even in skipped regions, because nested #if and #endif must still
      // be paired there.
      directive(trim(std::string_view(text).substr(1)), where, path, directivesOnly, depth, conditions, out);
    } else if (!directivesOnly && !text.empty() && (conditions.empty() || conditions.back().active)) {
      // Starts empty for each line: no macro is being expanded yet. Lines are expanded one by one,
      // so expansion never looks past the end of a line.
      std::vector<std::string> hidden;
      expand(tokenize(text, where), nullptr, hidden, out);
    }
  }
  // A conditional must close in the file that opened it; the innermost open one is reported.
  if (!conditions.empty()) throw CompileError(conditions.back().where, "#if without #endif");
  if (depth == 0) end_ = Location{name, lines.empty() ? 1 : lines.back().number};
}

void Preprocessor::directive(const std::string &line, const Location &where, const fs::path &file, bool directivesOnly,
                             int depth, std::vector<Conditional> &conditions, std::vector<Token> &out) {
  const std::string name = leadingIdentifier(line);
  const std::string argument = trim(std::string_view(line).substr(name.size()));
  const bool active = conditions.empty() || conditions.back().active;

  if (name == "if" || name == "ifdef" || name == "ifndef") {
    // Stays false in a skipped region, where the expression is not evaluated and so cannot raise
    // an error.
    bool value = false;
    if (active && name == "if") {
      value = condition(argument, where);
    } else if (active) {
      const std::string macro = leadingIdentifier(argument);
      if (macro.empty()) throw CompileError(where, "#" + name + " needs a macro name");
      // count() is 0 or 1, so #ifdef holds for 1 and #ifndef for 0.
      value = macros_.count(macro) == (name == "ifdef" ? 1u : 0u);
    }
    // The entry is pushed even when skipped, so that its #endif has something to pop. With
    // parentActive false, no later #elif or #else can switch the block on.
    conditions.push_back(Conditional{active, active && value, value, false, where});
    return;
  }
  if (name == "elif" || name == "else" || name == "endif") {
    if (conditions.empty()) throw CompileError(where, "#" + name + " without #if");
    Conditional &c = conditions.back();
    if (name == "endif") {
      conditions.pop_back();
      return;
    }
    if (c.sawElse) throw CompileError(where, "#" + name + " after #else");
    if (name == "else") {
      // At most one branch is active: for #if 0, #elif 1, #else, the #elif sets taken, so the
      // #else stays off.
      c.active = c.parentActive && !c.taken;
      c.taken = true;
      c.sawElse = true;
    } else if (c.parentActive && !c.taken) {
      // Evaluated only while no earlier branch was taken, so a faulty expression after a taken
      // branch goes unnoticed.
      c.active = c.taken = condition(argument, where);
    } else {
      c.active = false;
    }
    return;
  }
  // From here on, directives act only in active regions; a skipped #error or unknown directive
  // does nothing.
  if (!active) return;

  if (name.empty()) return;  // the null directive
  if (name == "define") {
    defineFromLine(argument, where, directivesOnly);
  } else if (name == "undef") {
    macros_.erase(leadingIdentifier(argument));
  } else if (name == "include") {
    include(argument, where, file, depth, out);
  } else if (name == "error") {
    throw CompileError(where, "#error " + argument);
  } else if (name == "warning") {
    std::cerr << where.text() << ": warning: " << argument << '\n';
  } else if (name == "pragma") {
    // The canonical path lets different spellings of one file's path match in include().
    if (argument == "once") onceFiles_.insert(fs::weakly_canonical(file));
  } else if (name != "line" && name != "ident") {
    throw CompileError(where, "unknown directive #" + name);
  }
}

void Preprocessor::defineFromLine(const std::string &argument, const Location &where, bool lenient) {
  const std::string name = leadingIdentifier(argument);
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
    throw CompileError(where, "#define needs a macro name");
  Macro m;
  const std::string_view rest = std::string_view(argument).substr(name.size());
  // Only a parenthesis directly after the name makes a macro function-like: A(x) is one, whereas A
  // (1) defines A as the tokens (1).
  if (!rest.empty() && rest[0] == '(') {
    m.functionLike = true;  // kept so #ifdef sees it; never expanded
  } else {
    try {
      m.body = tokenize(rest, where);
    } catch (const CompileError &) {
      if (!lenient) throw;
      // In C files the error is put off until the macro is used, so headers may hold definitions
      // the tokenizer cannot read. #ifdef still sees the name.
      m.usable = false;
    }
  }
  macros_[name] = std::move(m);
}

bool Preprocessor::condition(const std::string &expression, const Location &where) {
  const std::vector<Token> tokens = tokenize(expression, where);
  std::vector<Token> resolved;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // defined is resolved before expansion; otherwise the name after it would be replaced by its
    // macro body first.
    if (tokens[i].kind != TokenKind::Identifier || tokens[i].text != "defined") {
      resolved.push_back(tokens[i]);
      continue;
    }
    const bool parenthesized = i + 1 < tokens.size() && tokens[i + 1].text == "(";
    const size_t at = i + (parenthesized ? 2 : 1);
    if (at >= tokens.size() || tokens[at].kind != TokenKind::Identifier ||
        (parenthesized && (at + 1 >= tokens.size() || tokens[at + 1].text != ")")))
      throw CompileError(where, "defined needs a macro name");
    Token value = tokens[i];
    value.kind = TokenKind::Number;
    value.value = macros_.count(tokens[at].text) ? 1 : 0;
    resolved.push_back(value);
    // Moves to the last token consumed, and the loop's increment steps past it. For defined(X) at
    // index 0, at is 2 and i becomes 3, the closing parenthesis.
    i = at + (parenthesized ? 1 : 0);
  }
  std::vector<Token> expanded;
  std::vector<std::string> hidden;
  expand(resolved, nullptr, hidden, expanded);
  // Reached by a bare #if and also by one whose macros all expand to nothing.
  if (expanded.empty()) throw CompileError(where, "#if needs an expression");
  TokenCursor cursor(expanded, where);
  const Value v = evaluate(cursor, ExprMode::Preprocessor);
  if (!cursor.atEnd()) cursor.fail("unexpected " + TokenCursor::describe(cursor.peek()) + " in #if");
  return v.value != 0;
}

void Preprocessor::include(const std::string &argument, const Location &where, const fs::path &file, int depth,
                           std::vector<Token> &out) {
  const bool quoted = !argument.empty() && argument[0] == '"';
  const size_t close = argument.empty() ? std::string::npos : argument.find(quoted ? '"' : '>', 1);
  if (argument.empty() || (argument[0] != '"' && argument[0] != '<') || close == std::string::npos)
    throw CompileError(where, "#include expects \"file\" or <file>");
  const std::string name = argument.substr(1, close - 1);

  std::vector<fs::path> dirs;
  // Only the quoted form looks beside the including file first. Both forms then try the script's
  // directory and the include directories in order, and the first match wins.
  if (quoted) dirs.push_back(file.parent_path());
  dirs.push_back(scriptDir_);
  dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
  fs::path found;
  if (fs::path(name).is_absolute()) {
    if (fs::is_regular_file(name)) found = name;
  } else {
    for (const fs::path &dir : dirs) {
      const fs::path candidate = dir / name;
      if (fs::is_regular_file(candidate)) {
        found = candidate;
        break;
      }
    }
  }
  if (found.empty()) {
    // The pass-over applies only after the search has failed, so a header found on the path is
    // still read.
    if (!quoted &&
        std::find(std::begin(kCLibraryHeaders), std::end(kCLibraryHeaders), name) != std::end(kCLibraryHeaders))
      return;
    throw CompileError(where, "cannot find include file '" + name + "'");
  }
  if (depth >= kMaxIncludeDepth) throw CompileError(where, "#include nested too deeply");
  if (onceFiles_.count(fs::weakly_canonical(found))) return;
  // Whether only directives count is decided anew for each file by its extension, not inherited
  // from the includer.
  processFile(found, where, isCFile(found), depth + 1, out);
}

// Follows the same rules as expand(). With A defined as B B and B as 1 2, A counts 6: each B is
// one token plus the two of its body.
size_t Preprocessor::bodyCount(const Macro &m, std::vector<std::string> &hidden, size_t limit) const {
  size_t n = 0;
  for (const Token &t : m.body) {
    if (++n > limit) return n;
    if (t.kind != TokenKind::Identifier || hidden.size() >= kMaxMacroNesting) continue;
    const auto it = macros_.find(t.text);
    if (it == macros_.end() || it->second.functionLike || !it->second.usable ||
        std::find(hidden.begin(), hidden.end(), t.text) != hidden.end())
      continue;
    hidden.push_back(t.text);
    // n is at most limit here, so the subtraction cannot wrap.
    n += bodyCount(it->second, hidden, limit - n);
    hidden.pop_back();
    if (n > limit) return n;
  }
  return n;
}

void Preprocessor::expand(const std::vector<Token> &in, const Location *useSite, std::vector<std::string> &hidden,
                          std::vector<Token> &out) {
  for (size_t i = 0; i < in.size(); ++i) {
    Token t = in[i];
    // Tokens from a macro body take the place of use, so errors point at the script line rather
    // than the #define. Nested expansions pass the outermost place on.
    if (useSite) t.where = *useSite;
    if (++expandedTokens_ > kMaxExpandedTokens)
      throw CompileError(t.where, "macro expansion exceeds " + std::to_string(kMaxExpandedTokens) + " tokens");
    const auto it = t.kind == TokenKind::Identifier ? macros_.find(t.text) : macros_.end();
    // A macro already being expanded is left as a plain identifier, so #define X X ends after one
    // step.
    if (it != macros_.end() && std::find(hidden.begin(), hidden.end(), t.text) == hidden.end()) {
      const Macro &m = it->second;
      if (!m.functionLike) {
        if (!m.usable) throw CompileError(t.where, "macro '" + t.text + "' is not usable in a resource script");
        if (hidden.size() >= kMaxMacroNesting)
          throw CompileError(
              t.where, "macro '" + t.text + "' nested more than " + std::to_string(kMaxMacroNesting) + " levels deep");
        hidden.push_back(t.text);
        // A use in the script is counted before it is expanded, so a runaway expansion stops before it is built.
        if (hidden.size() == 1 &&
            bodyCount(m, hidden, kMaxExpandedTokens - expandedTokens_) > kMaxExpandedTokens - expandedTokens_)
          throw CompileError(t.where, "macro expansion exceeds " + std::to_string(kMaxExpandedTokens) + " tokens");
        expand(m.body, &t.where, hidden, out);
        hidden.pop_back();
        continue;
      }
      if (i + 1 < in.size() && in[i + 1].kind == TokenKind::Punct && in[i + 1].text == "(")
        throw CompileError(t.where, "function-like macro '" + t.text + "' cannot be expanded in a resource script");
    }
    // Reached by ordinary tokens, hidden macros and function-like names with no parenthesis after
    // them.
    out.push_back(std::move(t));
  }
}

}  // namespace rc
