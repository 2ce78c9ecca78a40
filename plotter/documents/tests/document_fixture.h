// Test fixture of the document routines: the program fixture with an empty document table, document 1 active,
// small default array sizes, and the higher subsystems' release parts replaced by recorders.
#ifndef KORVEX_DOCUMENTS_TESTS_DOCUMENT_FIXTURE_H
#define KORVEX_DOCUMENTS_TESTS_DOCUMENT_FIXTURE_H

#include <string>
#include <vector>

#include "program_fixture.h"

class DocumentTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes every open document.
  void CloseAll();

  // Gives document 1 one solid XY curve from (x1, y1) to (x2, y2) on a linear scale; false when the arrays cannot
  // be had.
  static bool PlotLine(double x1, double y1, double x2, double y2);

  // The release parts run, in order: "notes n", "bitmap n", "topics n", "pictures of n".
  static inline std::vector<std::string> released_;
};

#endif
