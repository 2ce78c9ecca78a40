// On a logarithmic axis whose labels crowd, the decades keep theirs and the labels between them give way, read back
// word by word from the printed page and the enhanced metafile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_outputs.h"

namespace {

class LogDecadeLabelsTest : public DocumentTest {};

// Log Y from 100 to 1,000 with a label at every digit that has room, on plots 4 in wide and 3 to 5 in tall: where
// "900" stands too near the top for both, "1,000" keeps its label.
TEST_F(LogDecadeLabelsTest, TheDecadeWinsOverTheLabelBeforeIt) {
  std::vector<std::string> faults;
  for (double height = 3; height <= 5; height += 0.05)
    for (const FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
      MakeXYFigure(1, 2, EvenlySpread(0, 10), EvenlySpread(100, 1000));
      SetFigureSize(1, 4, height);
      g_DocTable[1]->LogTicks = 2;
      const WordPage page = FigureWords(output, 1, home_);
      const AxisLabels left = LeftAxisLabels(page, BottomAxisLabels(page));
      std::string line;
      for (const Word &w : left.words) line += (line.empty() ? "" : " ") + w.text;
      for (const std::string decade : {"100", "1,000"})
        if (std::none_of(left.words.begin(), left.words.end(), [&](const Word &w) { return w.text == decade; }))
          faults.push_back("4 x " + std::to_string(height).substr(0, 4) + " in, " + OutputName(output) + ": \"" + line +
                           "\" lacks " + decade);
    }
  EXPECT_EQ(FaultLines(faults), "");
}

}  // namespace
