// Symbol sizes in Y units are read only on scales whose Y axis is linear; elsewhere each size reads as automatic.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"
#include "documents/symbol_units.h"

namespace {

using SymbolUnitsTest = DocumentTest;

TEST_F(SymbolUnitsTest, SizesInYUnitsReadAsAutomaticWhereYIsNotLinear) {
  struct Case {
    int scale;
    int32_t units;
    bool inYUnits;
    double read;
  } cases[] = {
      {kLinearScale, 1, true, 2.5},
      {kLogLinearScale, 1, true, 2.5},
      {kPolarScale, 1, true, 2.5},
      {kTriangleScale, 1, true, 2.5},
      {kLinearLogScale, 1, false, 0.0},
      {kLogLogScale, 1, false, 0.0},
      {kTripartiteScale, 1, false, 0.0},
      {kLinearProbabilityScale, 1, false, 0.0},
      {kLogProbabilityScale, 1, false, 0.0},
      {kProbabilityLogScale, 1, false, 0.0},
      {kProbabilityProbabilityScale, 1, false, 0.0},
      {kLogLogScale, 0, false, 2.5},  // a size in mils is read on every scale
  };
  PlotDocument &d = *g_DocTable[1];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scale);
    d.ScaleType = c.scale;
    d.SymbolUnits = c.units;
    d.SymbolSize[7] = 2.5;
    EXPECT_EQ(kv_SymbolSizesInYUnits(d), c.inYUnits);
    EXPECT_EQ(kv_ReadSymbolSize(d, 7), c.read);
  }
}

}  // namespace
