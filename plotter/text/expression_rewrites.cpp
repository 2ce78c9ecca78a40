/*
 * Rewrites a formula in place, one notation at a time. kv_PrepareExpression runs most of the steps
 * as a chain and stops at the first that returns false, while multiplyPi is applied earlier by
 * kv_EvaluateExpression. The steps keep no state of their own; the count of lettered sums belongs
 * to the caller. Searches are for lower-case names without blanks, so lowerCase and removeBlanks
 * have to come before the others in the chain.
 */
#include "text/expression_rewrites.h"

#include <cctype>

inline namespace kv_text {

namespace kv_expr {
namespace {

// Searches from the start after each replacement, so matches formed by a replacement are found
// too. The new text must not contain the searched one, or the loop would not end.
void replaceAll(std::string &text, const std::string &from, const std::string &to) {
  size_t at;
  while ((at = text.find(from)) != std::string::npos) text.replace(at, from.size(), to);
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Expects a "(" at open: for "(a(b)c)" and open 0 the result is 6.
size_t closingParenthesis(const std::string &text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

void lowerCase(std::string &text) {
  for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void removeBlanks(std::string &text) { std::erase(text, ' '); }

// "3---2" becomes "3+-2", which foldSigns later turns into "3-2".
void replaceDoubleMinus(std::string &text) { replaceAll(text, "--", "+"); }

// Removes everything up to each "=", so "y=2*x" becomes "2*x". An "=" behind an opening
// parenthesis stays, which keeps the comparison in "if(x=1,2,3)".
void dropAssignments(std::string &text) {
  for (;;) {
    size_t equals = text.find('=');
    if (equals == std::string::npos) return;
    size_t open = text.find('(');
    if (open != std::string::npos && open < equals) return;
    text.erase(0, equals + 1);
  }
}

// Both exchanges happen in one pass, so a comma made from ";" is not turned into a point:
// "max(1,5;2)" becomes "max(1.5,2)". Text in double quotes is left alone.
void decimalComma(std::string &text) {
  bool quoted = false;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (quoted) continue;
    if (text[i] == ',')
      text[i] = '.';
    else if (text[i] == ';')
      text[i] = ',';
  }
}

// A "**" at the very start or end has an operand missing; it stays and ends the loop.
void powerStars(std::string &text) {
  size_t at;
  while ((at = text.find("**")) != std::string::npos && at >= 1 && at + 2 < text.size()) text.replace(at, 2, "^");
}

// y1 becomes l, y2 becomes m, and so on to t for y9.
void curveLetters(std::string &text) {
  for (char k = '1'; k <= '9'; ++k)
    replaceAll(text, std::string("y") + k, std::string(1, static_cast<char>('l' + (k - '1'))));
}

void foldSigns(std::string &text) {
  auto fold = [&](const char *pair, const char *with) {
    size_t at = text.find(pair);
    if (at == std::string::npos || at < 1 || at + 2 >= text.size()) return false;
    text.replace(at, 2, with);
    return true;
  };
  // Repeats because one fold can form the next pair: "5-+-3" becomes "5--3" and then "5+3".
  for (;;) {
    bool plusMinus = fold("+-", "-");
    bool minusMinus = fold("--", "+");
    if (!plusMinus && !minusMinus) return;
  }
}

// Turns a choice into arithmetic that relies on comparisons giving 1 or 0: "if(x>1,2,3)" becomes
// "(x>1)*(2)+(1-(x>1))*(3)". The leftmost "if(" is expanded first; nested ones are copied along
// and found by later rounds.
bool expandConditionals(std::string &text, size_t limit) {
  size_t start;
  while ((start = text.find("if(")) != std::string::npos) {
    size_t open = start + 2;
    size_t close = closingParenthesis(text, open);
    if (close == std::string::npos) return false;
    size_t commas[2];
    int found = 0;
    int depth = 0;
    // Commas inside nested calls have a depth above 0 and do not split, as in
    // "if(x>1,max(2,3),4)".
    for (size_t i = open + 1; i < close && found < 2; ++i) {
      if (text[i] == '(')
        ++depth;
      else if (text[i] == ')')
        --depth;
      else if (text[i] == ',' && depth == 0)
        commas[found++] = i;
    }
    if (found < 2) return false;
    std::string condition = text.substr(open + 1, commas[0] - open - 1);
    std::string thenPart = text.substr(commas[0] + 1, commas[1] - commas[0] - 1);
    std::string elsePart = text.substr(commas[1] + 1, close - commas[1] - 1);
    if (condition.empty() || thenPart.empty() || elsePart.empty()) return false;
    // A condition without a comparison counts as true when it is not 0. It is tested against 0
    // with the two parts swapped, so "if(x,2,3)" gives 3 for x = 0.
    if (condition.find_first_of("<>=") == std::string::npos) {
      condition = "(" + condition + ")=0";
      std::swap(thenPart, elsePart);
    }
    std::string group = "(" + condition + ")*(" + thenPart + ")+(1-(" + condition + "))*(" + elsePart + ")";
    // The sum needs its own parentheses when anything stands beside it, or the "2*" in "2*if(...)"
    // would reach only its first term.
    if (start != 0 || close + 1 != text.size()) group = "(" + group + ")";
    if (text.size() - (close + 1 - start) + group.size() > limit) return false;
    text.replace(start, close + 1 - start, group);
  }
  return true;
}

void dropRedundantParentheses(std::string &text) {
  size_t i = 0;
  while (i + 1 < text.size()) {
    if (text[i] == '(' && text[i + 1] == '(') {
      size_t outer = closingParenthesis(text, i);
      size_t inner = closingParenthesis(text, i + 1);
      // "((a+b))" loses a pair, but "((a)+(b))" does not, as its inner parenthesis closes earlier.
      if (outer != std::string::npos && inner + 1 == outer) {
        // The later character goes first so that index i stays valid. i is not advanced, which
        // lets "(((a)))" shrink to "(a)".
        text.erase(outer, 1);
        text.erase(i, 1);
        continue;
      }
    }
    ++i;
  }
}

// The first "sum(" becomes "sumA(", which no longer matches the search. count carries on from
// earlier calls, and an eleventh sum is refused.
bool letterSums(std::string &text, int &count) {
  size_t at;
  while ((at = text.find("sum(")) != std::string::npos) {
    if (count >= 10) return false;
    ++count;
    text.insert(at + 3, 1, static_cast<char>('A' + count - 1));
  }
  return true;
}

void removeRow(std::string &text) { replaceAll(text, "row", ""); }

// "2e-3" becomes "2*10^(-3)" and "2e+3" becomes "2*10^(3)"; an exponent without a sign, as in
// "2e3", is not touched.
bool exponents(std::string &text, size_t limit) {
  for (;;) {
    size_t at = std::string::npos;
    for (const char *mark : {"e-", "E-", "e+", "E+"})
      if ((at = text.find(mark)) != std::string::npos) break;
    if (at == std::string::npos || at + 2 >= text.size() || !isDigit(text[at + 2])) return true;
    size_t end = at + 2;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::string power = "*10^(" + std::string(text[at + 1] == '-' ? "-" : "") + text.substr(at + 2, end - at - 2) + ")";
    if (text.size() - (end - at) + power.size() > limit) return false;
    text.replace(at, end - at, power);
  }
}

void multiplyPi(std::string &text) {
  size_t at = text.find("pi");
  if (at != std::string::npos && at >= 1 && (isDigit(text[at - 1]) || text[at - 1] == '.')) text.insert(at, "*");
}

}  // namespace kv_expr

}  // namespace kv_text
