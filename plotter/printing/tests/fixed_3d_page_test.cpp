// A 3D surface of fixed size, heights of about -0.9 to 0.9 in seven colour bands: printed, recorded as an enhanced
// metafile and saved as a Windows metafile, it shows the same numbers (X, Y and Z labels, Z at 0.5 and -0.5, and the
// colour key's), read back word by word, and the key's labels carry the two places a step of a seventh of the range
// needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_outputs.h"

namespace {

constexpr FigureOutput kOutputs[] = {FigureOutput::kPrinted, FigureOutput::kMetafile, FigureOutput::kWindowsMetafile};

// Document 1 a shaded 3D surface of sin x cos y over its grid, seven bands of colour, fixed at the size.
void MakeSurface(double width, double height) {
  MakeKindFigure(1, FigureKind::kSurface3D);
  PlotDocument &doc = *g_DocTable[1];
  doc.ContourMethod = 1;
  doc.NumLevels = 7;
  for (int j = 0; j <= doc.GridNy; ++j)
    for (int i = 0; i <= doc.GridNx; ++i)
      doc.GridData[j * (doc.GridNx + 1) + i] = std::sin(6.0 * i / doc.GridNx) * std::cos(4.0 * j / doc.GridNy);
  doc.ScaleFactorZ = 1;
  SetFigureSize(1, width, height);
}

// The words that read as numbers, in the order of their texts.
std::vector<std::string> Numbers(const WordPage &page) {
  std::vector<std::string> numbers;
  double v = 0;
  for (const Word &w : page.words)
    if (LabelValue(w.text, v)) numbers.push_back(w.text);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string Joined(const std::vector<std::string> &texts) {
  std::string line;
  for (const std::string &t : texts) line += (line.empty() ? "" : " ") + t;
  return line;
}

class Fixed3DPageTest : public DocumentTest, public ::testing::WithParamInterface<double> {};

TEST_P(Fixed3DPageTest, ShowsTheSameNumbersOnEveryOutput) {
  const double width = GetParam();
  std::string printed;
  for (const FigureOutput output : kOutputs) {
    SCOPED_TRACE(OutputName(output));
    MakeSurface(width, width * 0.75);
    const WordPage page = FigureWords(output, 1, home_);
    ASSERT_FALSE(page.words.empty());
    const std::vector<std::string> numbers = Numbers(page);
    for (const char *z : {"0.5", "-0.5"})
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), z), numbers.end()) << z << "\n" << Listed(page);
    for (const std::string &n : numbers) {
      const size_t point = n.find('.');
      EXPECT_TRUE(point == std::string::npos || n.size() - point - 1 <= 2) << n << ": more places than the step needs";
    }
    if (output == FigureOutput::kPrinted) {
      printed = Joined(numbers);
      continue;
    }
    EXPECT_EQ(Joined(numbers), printed) << "against the printed page\n" << Listed(page);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Fixed3DPageTest, ::testing::Values(2.0, 5.0));

}  // namespace
