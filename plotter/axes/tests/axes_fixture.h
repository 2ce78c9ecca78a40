// Test fixture of the axis routines: one blank document in slot 1, and the program-wide number and date
// settings put back to their start-up values after each test.
#ifndef KORVEX_AXES_TESTS_AXES_FIXTURE_H
#define KORVEX_AXES_TESTS_AXES_FIXTURE_H

#include <gtest/gtest.h>

#include "documents/plot_document.h"

class AxesTest : public ::testing::Test {
 protected:
  AxesTest();
  void SetUp() override;
  void TearDown() override;

  // Plot area x0, y0 (bottom), x1, y1 (top) and the extents of the X axis and of Y axis 1.
  void SetPlot(double x0, double y0, double x1, double y1, double xlo, double xhi, double ylo, double yhi);

  PlotDocument &doc_;
};

#endif
