// Fixture of the command words' tests: every group installed, document 1 an XY document of 4 allocated curves
// with 2 in use, and a table runner of command texts.
#ifndef KORVEX_COMMANDWORDS_TESTS_WORD_TEST_H
#define KORVEX_COMMANDWORDS_TESTS_WORD_TEST_H

#include <functional>
#include <string>
#include <vector>

#include "command_fixture.h"

// One command text run on a fresh document: the result it must give, and the check of the document after it.
struct WordCase {
  std::string text;
  uint16_t result;
  std::function<void(const PlotDocument &)> check;
  std::function<void(PlotDocument &)> prepare = nullptr;
};

// A command text whose value is refused: the run fails at once with the handler's report under the caption, and
// the document is left byte for byte as it was.
struct RefusalCase {
  std::string text;
  std::string caption;
  std::function<void(PlotDocument &)> prepare = nullptr;
};

class WordTest : public CommandTest {
 protected:
  void SetUp() override;
  // Sets document 1 back to the fixture's state.
  void ResetDocument();
  // Runs each case on a reset document and checks it.
  void RunCases(const std::vector<WordCase> &cases);
  // Runs each refused text on a reset document and checks the report and the untouched document.
  void RunRefusals(const std::vector<RefusalCase> &cases);
};

#endif
