/*
 * Evaluates a typed formula, or reads it as a plain number when it holds nothing that needs the
 * parser. kv_EvaluateExpression replaces the text variables, opens the parser context, has
 * kv_PrepareExpression rewrite the formula, then parses, sets the variables and executes. The user
 * constants and the count of lettered sums are file-wide state shared by all calls.
 * kv_InitExpressionParser has to run before kv_PrepareExpression because it restarts that count,
 * and each return after a successful opening must close the context with FreeFParser.
 */
#include "text/expression.h"

#include "support/messages.h"
#include "support/number_utils.h"
#include "support/support_reads.h"
#include "text/expression_rewrites.h"
#include "text/text_variables.h"
#include "support/frame_link.h"

#include <winport.h>

#include <cstring>
#include <string>

inline namespace kv_text {

namespace {

double g_UserConstants[kUserConstants + 1];  // [1..10]
// The values of the point variables r, x, y and z; nothing sets them.
const int g_RowIndex = 0;
const double g_RowX = 0, g_RowY = 0, g_RowZ = 0;
int g_SumFunctionCount = 0;  // "sum(" calls lettered since the parser context was opened

constexpr size_t kEvaluationBuffer = 256;
constexpr size_t kPreparationBuffer = 512;

// The text with the variables of the record replaced in expression form (curve -1), cut after its last non-blank.
std::string substituteVariables(const PlotDocument &doc, const std::string &text) {
  static char out[1024];
  kv_SubstituteTextVariables(doc, -1, text.c_str(), out, sizeof out, false);
  size_t length = sizeof out;
  while (length > 0 && (out[length - 1] == ' ' || out[length - 1] == '\0')) --length;
  return std::string(out, length);
}

// The order of the steps matters. Lower-casing comes first because later steps search for "if(",
// "sum(" and "row"; blanks go before the sign steps so that "- -" is seen as "--". The decimal
// comma is settled before the conditionals, which split at commas. Sums are lettered after the
// conditionals, whose expansion writes the condition twice, so a sum in it takes two letters.
bool prepare(std::string &text) {
  using namespace kv_expr;
  constexpr size_t limit = kPreparationBuffer - 1;
  if (text.size() > limit) return false;
  lowerCase(text);
  removeBlanks(text);
  replaceDoubleMinus(text);
  dropAssignments(text);
  if (kv_DecimalSymbol() == ',') decimalComma(text);
  powerStars(text);
  curveLetters(text);
  foldSigns(text);
  if (!expandConditionals(text, limit)) return false;
  dropRedundantParentheses(text);
  if (!letterSums(text, g_SumFunctionCount)) return false;
  removeRow(text);
  return exponents(text, limit);
}

void report(int showErrors, const char *text) {
  if (showErrors) kv_ReportMessage(kv_ActiveOwner(), text);
}

// Whether the lower-cased text needs the parser: "pi", a variable left unreplaced (no number either), or an
// operator character after an optional leading "-".
bool goesToParser(const std::string &text) {
  if (text.find("pi") != std::string::npos || text.find('$') != std::string::npos) return true;
  // The search skips a leading "-", so "-5" is a plain number, while "-5-3" and "1e-5" go to the
  // parser.
  return text.find_first_of("*/+-^><=()", !text.empty() && text[0] == '-' ? 1 : 0) != std::string::npos;
}

// Index 4 gives d and index 5 gives f: the letter e is passed over.
char userConstantLetter(int index) { return static_cast<char>(index <= 4 ? 'a' + index - 1 : 'a' + index); }

}  // namespace

void kv_SetUserConstants(const double (&constants)[kUserConstants]) {
  std::memcpy(g_UserConstants + 1, constants, sizeof constants);
}

int kv_InitExpressionParser() {
  g_SumFunctionCount = 0;
  return InitFParser();
}

// Judges a longer text by its first 255 characters.
bool kv_IsExpressionText(const char *text) {
  std::string work(text, strnlen(text, kEvaluationBuffer - 1));
  kv_expr::lowerCase(work);
  return goesToParser(work);
}

void kv_PrepareExpression(char *text, size_t size, int &status) {
  status = 0;
  size_t length = strnlen(text, size);
  // A length equal to size means that no terminator was found inside the buffer.
  if (length == size || length >= kPreparationBuffer) return;
  std::string work(text, length);
  // Works on a copy and writes back only a result that fits with its terminator, so a failure
  // leaves the caller's text whole.
  if (!prepare(work) || work.size() >= size) return;
  std::memcpy(text, work.c_str(), work.size() + 1);
  status = 1;
}

void kv_EvaluateExpression(const PlotDocument *doc, const char *text, double &value, int showErrors, int &status,
                           bool pointVariables) {
  status = 0;
  size_t length = strnlen(text, kEvaluationBuffer);
  // The longest text accepted has 255 characters; an empty or longer one returns with value as the
  // caller left it and without a message.
  if (length == 0 || length == kEvaluationBuffer) return;
  std::string work(text, length);
  // Variables first, so their names are found before lower-casing and a lone variable is not read as a number.
  if (doc != nullptr && work.find('$') != std::string::npos) work = substituteVariables(*doc, work);
  char buffer[kEvaluationBuffer];
  // Built from the caller's text before any rewriting, so the message shows what was typed.
  std::string syntaxError = std::string("Syntax error in ") + text;
  kv_expr::lowerCase(work);
  kv_expr::multiplyPi(work);
  // Checked again because the replaced variables and the "*" put before "pi" can lengthen the text
  // beyond the buffer.
  if (work.size() >= kEvaluationBuffer) {
    report(showErrors, syntaxError.c_str());
    value = 0.0;
    return;
  }
  std::memcpy(buffer, work.c_str(), work.size() + 1);
  if (!goesToParser(work)) {
    value = kv_TextToReal(buffer);
    status = 1;
    return;
  }
  // From here on value stays 0 until the very end, so none of the failure returns below has to
  // reset it.
  value = 0.0;
  if (!kv_InitExpressionParser()) {
    report(showErrors, "InitFParser failed");
    return;
  }
  int prepared = 0;
  // The rewritten formula must fit this 256-character buffer too, although the steps themselves
  // work with a limit of 511.
  kv_PrepareExpression(buffer, sizeof buffer, prepared);
  if (!prepared) {
    FreeFParser();
    report(showErrors, syntaxError.c_str());
    return;
  }
  SetModeDeg();
  int parsed = ParseFunction(buffer);
  if (parsed != 1) {
    char message[200];
    kv_SyntaxErrorText(parsed, message, sizeof message);
    report(showErrors, message);
    FreeFParser();
    return;
  }
  for (int index = 1; index <= kUserConstants; ++index)
    if (g_UserConstants[index] != 0.0) SetVariable(userConstantLetter(index), g_UserConstants[index]);
  if (pointVariables) {
    SetVariable('r', static_cast<double>(g_RowIndex));
    SetVariable('x', g_RowX);
    SetVariable('y', g_RowY);
    SetVariable('z', g_RowZ);
  }
  double result = 0.0;
  int error = 0;
  ExecuteFunction(&result, &error);
  // Closed before the error is looked at, so that failure and success both release the context.
  FreeFParser();
  if (error != 0) {
    char message[100];
    kv_MathErrorText(error, message, sizeof message);
    report(showErrors, message);
    return;
  }
  value = result;
  status = 1;
}

}  // namespace kv_text
