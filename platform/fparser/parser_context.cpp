// The expression parser's context, one per thread (a print drawn beside the message loop evaluates its own), on the
// muparser engine: the formula's own syntax check first, then the
// engine parses with every lower-case letter bound to a slot, and evaluation reports floating-point faults by code.
#include "winport/fparser.h"

#include "fparser/degree_functions.h"
#include "fparser/formula_syntax.h"

#include <muParser.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <memory>

namespace {

using namespace wp::fparser;

// Covers a missing context, no parsed formula, a variable that was not set, and an engine
// exception during evaluation.
constexpr int kNotParsed = -1;
constexpr int kInvalidArgument = 0x81;
constexpr int kDivideByZero = 0x83;
constexpr int kOverflow = 0x84;
constexpr int kSqrtOfNegative = 0x88;
constexpr int kTooFewParameters = 0xF0;
constexpr int kTooManyParameters = 0xF1;

// The engine holds pointers into `values`, so a Context must not change its address while in use;
// g_context passes on only the pointer to it.
struct Context {
  mu::Parser engine;
  std::array<double, 26> values{};
  std::array<bool, 26> defined{};
  bool parsed = false;
  int pendingError = 0;  // an argument-count fault the engine found while parsing, reported when executing
};

thread_local std::unique_ptr<Context> g_context;
// Lets sqrtFn, a plain function without access to the context, tell ExecuteFunction about a
// negative argument. It is cleared before an evaluation and read after it.
thread_local bool g_negativeRoot = false;
// Lies outside Context and is read during evaluation, so a change of mode also affects a formula
// already parsed. InitFParser sets it back to radians; FreeFParser leaves it.
thread_local bool g_degrees = false;

double angleOut(double v) { return g_degrees ? v * 180.0 / M_PI : v; }
double sinFn(double v) { return g_degrees ? sinDegrees(v) : std::sin(v); }
double cosFn(double v) { return g_degrees ? cosDegrees(v) : std::cos(v); }
// As a quotient, a zero cosine raises the divide-by-zero flag that ExecuteFunction reports.
double tanFn(double v) { return g_degrees ? sinDegrees(v) / cosDegrees(v) : std::tan(v); }
double asinFn(double v) { return angleOut(std::asin(v)); }
double acosFn(double v) { return angleOut(std::acos(v)); }
double atanFn(double v) { return angleOut(std::atan(v)); }
double sqrtFn(double v) {
  if (v < 0) g_negativeRoot = true;
  return std::sqrt(v);
}
double sumFn(const double *args, int count) {
  double total = 0;
  for (int i = 0; i < count; ++i) total += args[i];
  return total;
}

// The false argument forbids the engine to fold calls at parse time. Folded, a call would fix the
// angle mode too early and raise its faults before ExecuteFunction watches for them.
void defineFunctions(mu::Parser &engine) {
  engine.DefineFun("sin", sinFn, false);
  engine.DefineFun("cos", cosFn, false);
  engine.DefineFun("tan", tanFn, false);
  engine.DefineFun("asin", asinFn, false);
  engine.DefineFun("acos", acosFn, false);
  engine.DefineFun("atan", atanFn, false);
  engine.DefineFun("sqrt", sqrtFn, false);
  for (char letter = 'A'; letter <= 'J'; ++letter) engine.DefineFun(std::string("sum") + letter, sumFn, false);
  engine.DefineConst("pi", M_PI);
}

int syntaxCodeOf(const mu::ParserError &e) {
  switch (e.GetCode()) {
    case mu::ecUNEXPECTED_PARENS:
    case mu::ecMISSING_PARENS: return kUnmatchedParentheses;
    case mu::ecUNASSIGNABLE_TOKEN:
    case mu::ecINVALID_CHARACTERS_FOUND: return kUnrecognizedSymbol;
    case mu::ecUNEXPECTED_VAR: return kMissingOperatorBeforeVariable;
    case mu::ecUNEXPECTED_EOF:
    case mu::ecUNEXPECTED_OPERATOR: return kMissingOperand;
    default: return kInvalidToken;
  }
}

}  // namespace

WINPORT_API BYTE WINAPI InitFParser(void) {
  try {
    auto context = std::make_unique<Context>();
    // Keeps constant arithmetic such as 1/0 in Eval, where the floating-point flags are watched.
    // Folded while parsing, its flag would be cleared before the test.
    context->engine.EnableOptimizer(false);
    defineFunctions(context->engine);
    // The context is already on the heap, so the addresses given to the engine stay valid after
    // the move below.
    for (int i = 0; i < 26; ++i) context->engine.DefineVar(std::string(1, char('a' + i)), &context->values[i]);
    g_context = std::move(context);
    g_degrees = false;
    return 1;
  } catch (const mu::ParserError &) {
    g_context.reset();
    return 0;
  }
}

WINPORT_API void WINAPI SetModeDeg(void) { g_degrees = true; }

WINPORT_API BYTE WINAPI ParseFunction(const char *text) {
  if (!g_context || !text) return kUnknownSyntaxError;
  Context &c = *g_context;
  // Cleared before any check, so that after a syntax error ExecuteFunction cannot run the previous
  // formula.
  c.parsed = false;
  c.pendingError = 0;
  const auto &functions = c.engine.GetFunDef();
  // Names are looked up in the engine's own table, so its built-in functions, such as abs, are
  // accepted beside those of defineFunctions.
  SyntaxCode code = checkFormula(text, [&](std::string_view name) { return functions.count(std::string(name)) != 0; });
  if (code != kParsed) return code;
  try {
    c.engine.SetExpr(toEngineNotation(text));
    c.engine.GetUsedVar();  // makes the engine parse now
  } catch (const mu::ParserError &e) {
    // A wrong argument count still counts as parsed: "sin(1,2)" returns kParsed here, and
    // ExecuteFunction then gives kTooManyParameters.
    if (e.GetCode() == mu::ecTOO_FEW_PARAMS) {
      c.pendingError = kTooFewParameters;
    } else if (e.GetCode() == mu::ecTOO_MANY_PARAMS) {
      c.pendingError = kTooManyParameters;
    } else {
      return static_cast<BYTE>(syntaxCodeOf(e));
    }
  }
  c.parsed = true;
  return kParsed;
}

WINPORT_API BYTE WINAPI SetVariable(int name, double value) {
  if (!g_context || name < 'a' || name > 'z') return 0;
  // Values and their defined marks outlast a new ParseFunction; a new context starts without them.
  g_context->values[name - 'a'] = value;
  g_context->defined[name - 'a'] = true;
  return 1;
}

WINPORT_API void WINAPI ExecuteFunction(double *value, int *error) {
  int fault = 0;
  double result = 0;
  if (!g_context || !g_context->parsed) {
    fault = kNotParsed;
  } else if (g_context->pendingError) {
    fault = g_context->pendingError;
  } else {
    Context &c = *g_context;
    try {
      // Without this test an unset letter would be evaluated as the 0.0 its slot starts with.
      for (const auto &used : c.engine.GetUsedVar())
        if (used.first.size() == 1 && !c.defined[used.first[0] - 'a']) fault = kNotParsed;
      if (!fault) {
        g_negativeRoot = false;
        // The flags are sticky, so one left by earlier arithmetic on this thread would be taken
        // for a fault of this formula.
        std::feclearexcept(FE_ALL_EXCEPT);
        result = c.engine.Eval();
        // The order matters: the root of a negative number also raises FE_INVALID, and 1/0 also
        // gives an infinity, so the more specific cause is tested first.
        if (g_negativeRoot) {
          fault = kSqrtOfNegative;
        } else if (std::fetestexcept(FE_DIVBYZERO)) {
          fault = kDivideByZero;
        } else if (std::fetestexcept(FE_INVALID) || std::isnan(result)) {
          fault = kInvalidArgument;
        } else if (std::fetestexcept(FE_OVERFLOW) || std::isinf(result)) {
          fault = kOverflow;
        }
      }
    } catch (const mu::ParserError &) { fault = kNotParsed; }
  }
  // Both outputs are optional, and a fault gives the value 0.0 whatever the engine computed.
  if (value) *value = fault ? 0.0 : result;
  if (error) *error = fault;
}

WINPORT_API BYTE WINAPI FreeFParser(void) {
  if (!g_context) return 0;
  g_context.reset();
  return 1;
}
