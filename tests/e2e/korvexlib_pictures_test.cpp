// Pictures through korvexlib from a headless korvexondo: bitmaps of the size asked for with the plot drawn in them,
// metafiles of the frame asked for, and the sizes kept in the preferences file when the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <winport.h>

#include <FreeImage.h>
#include <korvexlib.h>

#include "bitmap_pixels.h"
#include "korvexlib_fixture.h"
#include "program_run.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// The columns in which the plot's red curve shows, as the leftmost and rightmost; -1 when it shows nowhere.
void RedSpan(const Pixels &p, int &left, int &right) {
  left = right = -1;
  if (p.rgb.empty()) return;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) == kRed) {
        if (left < 0 || x < left) left = x;
        if (x > right) right = x;
      }
}

// The longest run of red pixels in a row: the drawn curve's width across a row.
int WidestRedRun(const Pixels &p) {
  int widest = 0;
  for (int y = 0; y < p.height; ++y) {
    int run = 0;
    for (int x = 0; x < p.width; ++x) {
      run = p.At(x, y) == kRed ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  return widest;
}

class KorvexlibPicturesTest : public KorvexlibProgramTest {
 protected:
  // A document with one red diagonal curve across the plot.
  static int PlotRedDiagonal() { return PlotDiagonal("[Color(1,255,0,0)][LineWidth(1,30)]"); }

  // The preferences file the program wrote, found under its home.
  std::string PreferencesText() const {
    for (const auto &entry : std::filesystem::recursive_directory_iterator(run_.home()))
      if (entry.is_regular_file() && entry.path().filename() == "KorvexOndo.ini") {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
    return "";
  }
};

TEST_F(KorvexlibPicturesTest, BitmapsMetafilesAndTheirSizesKeptAtTheEnd) {
  const int document = PlotRedDiagonal();
  ASSERT_GT(document, 0);

  // 640 x 480 pixels, the plot drawn across the whole bitmap.
  Pixels pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
  ASSERT_EQ(pixels.width, 640);
  ASSERT_EQ(pixels.height, 480);
  ASSERT_FALSE(pixels.rgb.empty());
  int left = 0, right = 0;
  RedSpan(pixels, left, right);
  EXPECT_GE(left, 0);
  EXPECT_LT(left, 640 / 3);
  EXPECT_GT(right, 640 * 2 / 3);
  const int line = WidestRedRun(pixels);
  EXPECT_GT(line, 0);

  // A negative size is refused: the picture keeps the former size.
  pixels = ReadBack(Korvex_GetBitmap(document, -5, 10));
  EXPECT_EQ(pixels.width, 640);
  EXPECT_EQ(pixels.height, 480);

  // 0 x 0: the document window's client area.
  ASSERT_EQ(Korvex_Command(document, "[SetClientRect(-1,0,0,399,299)]"), 1);
  pixels = ReadBack(Korvex_GetBitmap(document, 0, 0));
  EXPECT_EQ(pixels.width, 400);
  EXPECT_EQ(pixels.height, 300);
  RedSpan(pixels, left, right);
  EXPECT_GT(right, 400 * 2 / 3);

  // A bigger bitmap is drawn again at its size, not stretched: the curve's line keeps its width in pixels.
  pixels = ReadBack(Korvex_GetBitmap(document, 1280, 960));
  ASSERT_EQ(pixels.width, 1280);
  RedSpan(pixels, left, right);
  EXPECT_GT(right, 1280 * 2 / 3);
  EXPECT_LE(std::abs(WidestRedRun(pixels) - line), 1);  // a stretched 640-pixel picture would double it

  // 6 x 4.5 inches: a frame of 15240 x 11430 hundredths of a millimetre, with the plot recorded in it.
  HENHMETAFILE metafile = Korvex_GetEnhMetaFile(document, 6.0f, 4.5f);
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  EXPECT_EQ(header.rclFrame.left, 0);
  EXPECT_EQ(header.rclFrame.top, 0);
  EXPECT_EQ(header.rclFrame.right, 15239);
  EXPECT_EQ(header.rclFrame.bottom, 11429);
  EXPECT_GT(header.nRecords, 10u);
  DeleteEnhMetaFile(metafile);

  // One inch square is raised to the least frame of three inches.
  metafile = Korvex_GetEnhMetaFile(document, 1.0f, 1.0f);
  ASSERT_NE(metafile, nullptr);
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  EXPECT_EQ(header.rclFrame.right, 7619);
  EXPECT_EQ(header.rclFrame.bottom, 7619);
  DeleteEnhMetaFile(metafile);

  // The last sizes go to the preferences file when the program ends.
  metafile = Korvex_GetEnhMetaFile(document, 5.0f, 4.0f);
  ASSERT_NE(metafile, nullptr);
  DeleteEnhMetaFile(metafile);
  pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
  EXPECT_EQ(pixels.width, 640);
  Korvex_Command(0, "[FileExit()]");
  ASSERT_EQ(ProgramRun::WaitExit(process_, 10000), 0);
  started_ = false;
  const std::string preferences = PreferencesText();
  EXPECT_NE(preferences.find("[Clipboard]"), std::string::npos) << preferences;
  EXPECT_NE(preferences.find("PictureW=0x319c"), std::string::npos);  // 12700
  EXPECT_NE(preferences.find("PictureH=0x27b0"), std::string::npos);  // 10160
  EXPECT_NE(preferences.find("BitmapW=0x0280"), std::string::npos);   // 640
  EXPECT_NE(preferences.find("BitmapH=0x01e0"), std::string::npos);   // 480
}

// The value of a key of the preferences text: the rest of its line; empty when the key is not there.
std::string PreferenceValue(const std::string &text, const std::string &key) {
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// The fixed plot size the preferences file gives goes to the first document of the next run, and from it to the
// next preferences file: the size lasts through a restart and a second exit.
TEST_F(KorvexlibPicturesTest, FixedPlotSizeLastsThroughRestarts) {
  const auto exit_with = [this](int document) {
    Korvex_Command(document, "[FileExit()]");
    EXPECT_EQ(ProgramRun::WaitExit(process_, 60000), 0);  // a sanitizer build's exit work takes long on a busy machine
    started_ = false;
    const std::string text = PreferencesText();
    return PreferenceValue(text, "UserSize") + " " + PreferenceValue(text, "width") + " " +
           PreferenceValue(text, "height");
  };
  ASSERT_EQ(Korvex_Command(1, "[Size(1,3,2,1)]"), 1);
  ASSERT_EQ(exit_with(1), "1 3 2");

  ASSERT_TRUE(run_.Start(process_));
  started_ = true;
  ASSERT_TRUE(ProgramRun::WaitReady(process_, 20000));
  ASSERT_EQ(PlotDiagonal(""), 1);  // the first document, set up anew for the plot
  EXPECT_EQ(exit_with(1), "1 3 2");
}

// A vector plot of three curves (positions, angles, magnitudes 1..5) in red and green bands, its colour key shown or
// not.
struct VectorPlot {
  KorvexPlotHeader header = Header(KORVEX_XY, 3, 5, 3);
  double x[15] = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
  double y[15] = {1, 2, 3, 4, 5, 0, 45, 90, 135, 180, 1, 2, 3, 4, 5};
  VectorPlot() {
    for (int c = 0; c < 3; ++c) header.NP[c] = 5;
  }
  static std::string Commands(bool key) {
    return std::string("[VectorPlot(1,2,3,255,65280)][VectorPlotOptions(") + (key ? "32" : "0") + ",100,10)]";
  }
};

// The pixels in which a picture with the key differs from the one without: each place and its colour with the key.
std::vector<std::pair<size_t, uint32_t>> KeyPixels(const Pixels &keyed, const Pixels &plain) {
  std::vector<std::pair<size_t, uint32_t>> key;
  if (keyed.rgb.size() != plain.rgb.size()) return key;
  for (size_t i = 0; i < keyed.rgb.size(); ++i)
    if (keyed.rgb[i] != plain.rgb[i]) key.emplace_back(i, keyed.rgb[i]);
  return key;
}

std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The colour key of a vector plot is drawn from its settings on every picture: a plotter the library starts hidden,
// whose document window never paints, draws the same key as a headless one, and its saved document keeps the key as
// a note linked to the curve, a line for each colour band with its magnitude.
TEST_F(KorvexlibPicturesTest, AVectorPlotsKeyIsInThePicturesAndTheSavedDocumentOfAHiddenPlotter) {
  VectorPlot plot;
  const int document = Korvex_Plot8(&plot.header, plot.x, plot.y, VectorPlot::Commands(true).c_str());
  ASSERT_GT(document, 0);
  const Pixels keyed = ReadBack(Korvex_GetBitmap(document, 480, 360));
  ASSERT_EQ(Korvex_Command(document, "[VectorPlotOptions(0,100,10)]"), 1);
  const auto headless = KeyPixels(keyed, ReadBack(Korvex_GetBitmap(document, 480, 360)));
  // The key's squares are filled in the colours of the bands.
  int red = 0, green = 0;
  for (const auto &[place, colour] : headless) red += colour == 0xFF0000 ? 1 : 0, green += colour == 0x00FF00 ? 1 : 0;
  EXPECT_GT(red, 0);
  EXPECT_GT(green, 0);
  Korvex_Command(document, "[FileExit()]");
  ASSERT_EQ(ProgramRun::WaitExit(process_, 10000), 0);
  started_ = false;

  // No plotter runs: each hidden plot starts one hidden and ends it after its picture.
  ASSERT_TRUE(RegisterPlotterCommand());
  const std::string save = "[Directory(\"" + run_.home() + "\")][FileSaveAs(1,\"vectors\")]";
  HBITMAP hidden_keyed =
      Korvex_PlotBitmap8(&plot.header, plot.x, plot.y, (VectorPlot::Commands(true) + save).c_str(), 480, 360);
  HBITMAP hidden_plain =
      Korvex_PlotBitmap8(&plot.header, plot.x, plot.y, VectorPlot::Commands(false).c_str(), 480, 360);
  ASSERT_NE(hidden_keyed, nullptr);
  ASSERT_NE(hidden_plain, nullptr);
  const auto hidden = KeyPixels(ReadBack(hidden_keyed), ReadBack(hidden_plain));
  EXPECT_EQ(hidden.size(), headless.size());
  EXPECT_TRUE(hidden == headless);

  const std::string saved = FileText(run_.home() + "/vectors.grf");
  const size_t note = saved.find("NoteV4");
  ASSERT_NE(note, std::string::npos) << saved;
  const size_t first = saved.find("{\\c0000ff{\\w1n}} 1\\n", note), last = saved.find("{\\c00ff00{\\w1n}} 5", note);
  EXPECT_NE(first, std::string::npos) << saved.substr(note);
  EXPECT_NE(last, std::string::npos) << saved.substr(note);
  EXPECT_NE(saved.find(",1\r\n", note), std::string::npos) << saved.substr(note);  // linked to curve 1
}

// How many pixels are of the colour.
int CountOf(const Pixels &p, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += p.At(x, y) == colour ? 1 : 0;
  return n;
}

// A background image set by command is drawn behind the plot on the bitmaps, is written to the saved document with
// its settings, and an empty name takes it away.
TEST_F(KorvexlibPicturesTest, ABackgroundImageSetByCommandIsDrawnAndSaved) {
  constexpr COLORREF kGreen = RGB(0, 200, 0);
  const std::string picture = run_.home() + "/green.png";
  FIBITMAP *image = FreeImage_Allocate(40, 30, 24);
  ASSERT_NE(image, nullptr);
  RGBQUAD green{0, 200, 0, 0};
  FreeImage_FillBackground(image, &green, 0);
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, image, picture.c_str(), 0));
  FreeImage_Unload(image);

  const int document = PlotRedDiagonal();
  ASSERT_GT(document, 0);
  EXPECT_EQ(CountOf(ReadBack(Korvex_GetBitmap(document, 640, 480)), kGreen), 0);
  const std::string set = "[SetBackgroundImage(\"" + picture + "\",1,0)]";
  ASSERT_EQ(Korvex_Command(document, set.c_str()), 1);
  Pixels pixels = ReadBack(Korvex_GetBitmap(document, 640, 480));
  ASSERT_FALSE(pixels.rgb.empty());
  EXPECT_GT(CountOf(pixels, kGreen), 640 * 480 / 4);
  EXPECT_GT(CountOf(pixels, kRed), 0);  // the curve over it

  const std::string save = "[Directory(\"" + run_.home() + "\")][FileSaveAs(1,\"background\")]";
  ASSERT_EQ(Korvex_Command(document, save.c_str()), 1);
  std::vector<std::string> lines;
  if (FILE *file = std::fopen((run_.home() + "/background.grf").c_str(), "rb")) {
    char line[512];
    while (std::fgets(line, sizeof line, file) != nullptr) lines.emplace_back(line, std::strcspn(line, "\r\n"));
    std::fclose(file);
  }
  // The keyword, the picture's name beside the document, then the settings.
  const auto at = std::find(lines.begin(), lines.end(), "BgImage");
  ASSERT_LE(at + 3, lines.end());
  EXPECT_EQ(*(at + 1), "green.png");
  EXPECT_EQ(*(at + 2), "1,0,0,0,0,255,-1");

  ASSERT_EQ(Korvex_Command(document, "[SetBackgroundImage(\"\")]"), 1);
  EXPECT_EQ(CountOf(ReadBack(Korvex_GetBitmap(document, 640, 480)), kGreen), 0);
}

}  // namespace
