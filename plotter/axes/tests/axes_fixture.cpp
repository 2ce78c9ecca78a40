/*
 * Lends each test the same static document, zeroed and entered as document 1 before the test and
 * taken out of the table afterwards, so no document values carry over from one test to the next.
 */
#include "axes_fixture.h"

#include <cstring>

#include "documents/document_table.h"

namespace {

PlotDocument test_document;

}  // namespace

AxesTest::AxesTest() : doc_(test_document) {}

void AxesTest::SetUp() {
  std::memset(&test_document, 0, sizeof test_document);
  test_document.ScaleType = 1;
  g_DocTable[1] = &test_document;
}

void AxesTest::TearDown() { g_DocTable[1] = nullptr; }

void AxesTest::SetPlot(double x0, double y0, double x1, double y1, double xlo, double xhi, double ylo, double yhi) {
  doc_.Drawn.PlotRect[0] = x0;
  doc_.Drawn.PlotRect[1] = y0;
  doc_.Drawn.PlotRect[2] = x1;
  doc_.Drawn.PlotRect[3] = y1;
  doc_.Settled.ExtentXLow = xlo;
  doc_.Settled.ExtentXHigh = xhi;
  doc_.Settled.ExtentYLow[1] = ylo;
  doc_.Settled.ExtentYHigh[1] = yhi;
}
