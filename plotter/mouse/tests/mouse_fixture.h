// Document 1 as an XY plot laid out on a known plot rectangle: X 0..80 over pixels 100..900, Y 0..40 over pixels
// 500..100 (ten pixels a unit), with curves set from tables.
#ifndef KORVEX_MOUSE_TESTS_MOUSE_FIXTURE_H
#define KORVEX_MOUSE_TESTS_MOUSE_FIXTURE_H

#include <cmath>
#include <vector>

#include "document_fixture.h"
#include "documents/plot_document.h"

class MouseTest : public DocumentTest {
 protected:
  void SetUp() override;
  PlotDocument &Doc();
  // Curve c (1-based) with the points given; X ascending when `ascending`.
  void Curve(int c, const std::vector<double> &x, const std::vector<double> &y, bool ascending = true);
  // The client pixel of a data point on Y axis 1.
  static POINT Pixel(double x, double y) {
    return {static_cast<LONG>(std::lround(100 + x * 10)), static_cast<LONG>(std::lround(500 - y * 10))};
  }
};

#endif
