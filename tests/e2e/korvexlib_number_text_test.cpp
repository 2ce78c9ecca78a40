// Number texts of contour pages made the way a client makes them: grids plotted through korvexlib into a headless
// korvexondo with the default number format, the record's decimals read back from the settings file the plotter
// saves, and the page's texts read back from the enhanced metafile it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <korvexlib.h>

#include "korvexlib_fixture.h"

namespace {

class ClientNumberTextTest : public KorvexlibProgramTest {
 protected:
  // A 3 x 3 grid over -1..1 x -1..1 holding the values, X outer; the commands run on it. Its number.
  static int PlotGrid(std::vector<double> z, const std::string &commands) {
    KorvexPlotHeader h = Header(KORVEX_GRID, 2, 2, 1);
    std::vector<double> extents{-1, -1, 1, 1};
    return Korvex_Plot8(&h, extents.data(), z.data(), commands.c_str());
  }

  // The value of "decimalplaces" in the settings file the document saves as the file given.
  static std::string Decimals(int document, const std::string &file) {
    if (Korvex_Command(document, ("[SavePreferences(\"" + file + "\")]").c_str()) != 1) return "<not saved>";
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("decimalplaces=", 0) == 0) return line.substr(14, line.find_last_not_of("\r") - 13);
    return "<missing>";
  }
};

// The texts of the metafile's text records, in drawing order.
std::vector<std::string> Texts(HENHMETAFILE metafile) {
  constexpr uint32_t kExtTextOutA = 83;
  constexpr size_t kCountAt = 44, kStringOffsetAt = 48;  // EMRTEXT: after type, size, bounds, mode, scales, point
  std::vector<std::string> texts;
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  std::vector<BYTE> bytes(size);
  if (size == 0 || GetEnhMetaFileBits(metafile, size, bytes.data()) != size) return texts;
  for (size_t at = 0; at + 8 <= bytes.size();) {
    uint32_t type = 0, length = 0;
    std::memcpy(&type, &bytes[at], 4);
    std::memcpy(&length, &bytes[at + 4], 4);
    if (length < 8 || at + length > bytes.size()) break;
    if (type == kExtTextOutA && length >= kStringOffsetAt + 4) {
      uint32_t count = 0, offset = 0;
      std::memcpy(&count, &bytes[at + kCountAt], 4);
      std::memcpy(&offset, &bytes[at + kStringOffsetAt], 4);
      if (offset + count <= length) texts.emplace_back(reinterpret_cast<const char *>(&bytes[at + offset]), count);
    }
    at += length;
  }
  return texts;
}

std::string Joined(const std::vector<std::string> &texts) {
  std::string all;
  for (const std::string &t : texts) all += "[" + t + "]";
  return all;
}

// A client's grid document, and one made after the plotter's own settings were saved as the default settings file
// that every new document reads, both format every axis with automatic decimals.
TEST_F(ClientNumberTextTest, AGridPlottedByAClientHasAutomaticDecimals) {
  const std::vector<double> z{0, 1, 2, 3, 4, 5, 6, 7, 9};
  const int first = PlotGrid(z, "");
  ASSERT_GT(first, 0);
  EXPECT_EQ(Decimals(first, run_.home() + "/first.set"), "-1,-1,-1,-1");

  const std::string defaults = run_.home() + "/.config/Korvex/Preferences/default.set";
  EXPECT_EQ(Decimals(first, defaults), "-1,-1,-1,-1");
  const int second = PlotGrid(z, "");
  ASSERT_GT(second, 0);
  EXPECT_EQ(Decimals(second, run_.home() + "/second.set"), "-1,-1,-1,-1");
}

// Key labels are the levels low + i x step, contour line labels the levels they mark, tick labels the ticks: all
// with the digits they need, and a zero never with a sign.
TEST_F(ClientNumberTextTest, ContourPageTextsShowFractionalLevelsAndNoMinusZero) {
  const struct Case {
    const char *name;
    std::vector<double> z;
    const char *commands;
    std::vector<std::string> shown;
  } cases[] = {
      // Nine levels over 0..9: a step of 1.125.
      {"levels of 1.125",
       {0, 1, 2, 3, 4, 5, 6, 7, 9},
       "[ContourLevels(9,0,9)]",
       {"1.125", "2.25", "3.375", "4.5", "5.625", "6.75", "7.875"}},
      // Nine levels over -1..1: a step of 0.25 through 0. The axes run over -1..1 in quarters too.
      {"levels through zero",
       {-1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1},
       "[ContourLevels(9,-1,1)]",
       {"-0.75", "-0.5", "-0.25", "0", "0.25", "0.5", "0.75"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const int document = PlotGrid(c.z, c.commands);
    ASSERT_GT(document, 0);
    HENHMETAFILE metafile = Korvex_GetEnhMetaFile(document, 6.0f, 4.5f);
    ASSERT_NE(metafile, nullptr);
    const std::vector<std::string> texts = Texts(metafile);
    DeleteEnhMetaFile(metafile);
    for (const std::string &text : c.shown)
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text << " in " << Joined(texts);
    for (const char *wrong : {"-0", "4", "7"})
      EXPECT_EQ(std::count(texts.begin(), texts.end(), wrong), 0) << wrong << " in " << Joined(texts);
  }
}

}  // namespace
