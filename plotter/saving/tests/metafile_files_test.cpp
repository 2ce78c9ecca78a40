// Save As into placeable Windows metafiles and enhanced metafiles: the files are read back, played into a bitmap
// and checked by their pixels; their headers are checked against the format's rules.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "documents/plot_document.h"
#include "files/file_names.h"
#include "files_fixture.h"
#include "output/document_pictures.h"
#include "pixel_canvas.h"
#include "preferences/preference_values.h"
#include "saving/metafile_files.h"
#include "saving/save_as.h"
#include "support/command_mode.h"
#include "support/messages.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 0);
constexpr COLORREF kCurve = RGB(255, 0, 0);
constexpr int kW = 300, kH = 225;

uint16_t Word(const std::string &bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

class MetafileFilesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    AllocCurves(8);
    SetCurve(1, {0, 1, 2, 3, 4}, {0, 4, 1, 3, 2});
    Doc().bkColor = static_cast<int32_t>(kBackground);
    Doc().CurveColor[1] = static_cast<int32_t>(kCurve);
    Doc().LineWidth[1] = 3;
    kv_PictureSizes().PictureW = 15240;
    kv_PictureSizes().PictureH = 11430;
    g_CommandMode = 1;
  }
  void TearDown() override {
    kv_PictureSizes().PictureW = 15240;
    kv_PictureSizes().PictureH = 11430;
    FilesTest::TearDown();
  }
  // Saves the active document in the format under the name, in command mode.
  void SaveAs(int code, const std::string &name) {
    g_Preferences.LastFileType = code;
    std::snprintf(kv_FileNames().FileName, sizeof kv_FileNames().FileName, "%s", PathOf(name).c_str());
    kv_SaveFile(nullptr, 1);
  }
  // Pixel counts of a picture played onto a white kW x kH canvas.
  struct Played {
    PixelCanvas canvas{kW, kH};
    COLORREF at(int x, int y) const { return canvas.at(x, y); }
    long Count(COLORREF colour) const {
      long n = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) n += at(x, y) == colour;
      return n;
    }
    // The span of columns that hold the colour.
    int Span(COLORREF colour) const {
      int left = kW, right = -1;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (at(x, y) == colour) left = std::min(left, x), right = std::max(right, x);
      return right - left;
    }
  };
  // The picture's background covers most of it and the curve shows.
  static void ExpectPlot(const Played &played, const char *what) {
    EXPECT_GT(played.Count(kBackground), kW * kH / 2) << what;
    EXPECT_GT(played.Count(kCurve), 100) << what;
    EXPECT_EQ(played.Count(RGB(255, 255, 255)), 0) << what;  // the whole canvas is the picture
    EXPECT_GT(played.Span(kCurve), kW / 2) << what;          // the curve runs across the plot
  }
  std::vector<std::string> TemporaryLeftovers() const {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(home_))
      if (entry.path().filename().string().rfind("KVX", 0) == 0) names.push_back(entry.path().string());
    return names;
  }
};

TEST_F(MetafileFilesTest, PlaceableHeadersFollowTheFormat) {
  struct Case {
    LONG right, bottom;
    uint16_t checksum;
  };
  for (const Case &c : {Case{15239, 11429, 0x49DF}, Case{20319, 20319, 0x5EFD}}) {
    const std::string header = kv_PlaceableHeader(RECT{0, 0, c.right, c.bottom});
    ASSERT_EQ(header.size(), 22u);
    EXPECT_EQ(header.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    EXPECT_EQ(Word(header, 4), 0);
    EXPECT_EQ(Word(header, 6), 0);
    EXPECT_EQ(Word(header, 8), 0);
    EXPECT_EQ(Word(header, 10), c.right);
    EXPECT_EQ(Word(header, 12), c.bottom);
    EXPECT_EQ(Word(header, 14), 2540);
    EXPECT_EQ(header.substr(16, 4), std::string(4, '\0'));
    EXPECT_EQ(Word(header, 20), c.checksum);
  }
}

TEST_F(MetafileFilesTest, AWindowsMetafileIsHeaderAndRecordsAndPlaysThePlot) {
  struct Case {
    int user_size, picture_w;
    LONG right, bottom;
  };
  // The user's own plot size gives an eight-inch square; a small picture size is taken as it is.
  for (const Case &c : {Case{0, 15240, 15239, 11429}, Case{1, 15240, 20319, 20319}, Case{0, 5000, 4999, 11429}}) {
    Doc().UserSize = c.user_size;
    Doc().PlotWidth = 6;  // the user's plot size, in inches
    Doc().PlotHeight = 4.5;
    kv_PictureSizes().PictureW = c.picture_w;
    SaveAs(kSaveWmf, "plot.wmf");
    const std::string bytes = ReadFileText(PathOf("plot.wmf"));
    ASSERT_GT(bytes.size(), 22u + 18u);
    EXPECT_EQ(Word(bytes, 10), c.right);
    EXPECT_EQ(Word(bytes, 12), c.bottom);
    EXPECT_EQ(bytes.substr(0, 22), kv_PlaceableHeader(RECT{0, 0, c.right, c.bottom}));
    EXPECT_EQ(kv_PictureSizes().PictureW, c.picture_w);  // not raised for this format
    // The records behind the header are a whole Windows metafile: its header gives its size in words.
    const uint32_t words = Word(bytes, 22 + 6) | static_cast<uint32_t>(Word(bytes, 22 + 8)) << 16;
    EXPECT_EQ(bytes.size(), 22u + 2u * words);
    HMETAFILE metafile = GetMetaFileA(PathOf("plot.wmf").c_str());
    ASSERT_NE(metafile, nullptr);
    Played played;
    HDC dc = played.canvas.dc();
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, c.right + 1, c.bottom + 1, nullptr);
    SetViewportExtEx(dc, kW, kH, nullptr);
    PlayMetaFile(dc, metafile);
    RestoreDC(dc, saved);  // pixels are read in device units
    ExpectPlot(played, "wmf");
    DeleteMetaFile(metafile);
  }
  EXPECT_TRUE(TemporaryLeftovers().empty());
  EXPECT_TRUE(boxes_.empty());
}

// The records of a Windows metafile set the anisotropic mode and a window of the placeable header's box (origin and
// extents) before anything is drawn, and never another window or a viewport of their own: every reader that maps the
// header's box onto its output shows the picture at the header's inches.
TEST_F(MetafileFilesTest, AWindowsMetafileSetsItsWindowToTheHeadersBox) {
  enum : uint16_t { kSetMapMode = 0x0103, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C };
  const std::vector<uint16_t> viewport{0x020D, 0x020E},
      drawing{0x0213, 0x041B, 0x0324, 0x0325, 0x0418, 0x0521, 0x0538, 0x061D, 0x0A32, 0x0F43};
  for (int user_size : {1, 0}) {
    SCOPED_TRACE(user_size);
    Doc().UserSize = user_size;
    Doc().PlotWidth = 2;  // the user's plot size, in inches
    Doc().PlotHeight = 1.5;
    SaveAs(kSaveWmf, "plot.wmf");
    const std::string bytes = ReadFileText(PathOf("plot.wmf"));
    ASSERT_GT(bytes.size(), 22u + 18u);
    const int right = static_cast<int16_t>(Word(bytes, 10)), bottom = static_cast<int16_t>(Word(bytes, 12));
    int mode = 0, orgs = 0, exts = 0, viewports = 0, drawn = 0;
    for (size_t at = 22 + 18; at + 6 <= bytes.size();) {
      const uint32_t words = Word(bytes, at) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16;
      const uint16_t function = Word(bytes, at + 4);
      ASSERT_GE(words, 3u);
      ASSERT_LE(at + 2 * words, bytes.size());
      const auto parameter = [&](size_t i) { return static_cast<int16_t>(Word(bytes, at + 6 + 2 * i)); };
      if (function == kSetMapMode) {
        EXPECT_EQ(drawn, 0) << "a mode after the drawing began";
        mode = parameter(0);
      } else if (function == kSetWindowOrg) {
        EXPECT_EQ(drawn, 0) << "a window origin after the drawing began";
        EXPECT_EQ((std::pair<int, int>(parameter(1), parameter(0))), (std::pair<int, int>(0, 0)));
        ++orgs;
      } else if (function == kSetWindowExt) {
        EXPECT_EQ((std::pair<int, int>(parameter(1), parameter(0))), (std::pair<int, int>(right, bottom)));
        exts += drawn == 0 ? 1 : 0;
      } else if (std::ranges::count(viewport, function) != 0) {
        ++viewports;
      } else if (std::ranges::count(drawing, function) != 0) {
        if (drawn++ == 0) { EXPECT_EQ(mode, MM_ANISOTROPIC) << "the mode when the drawing begins"; }
      }
      at += 2 * words;
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GE(orgs, 1);
    EXPECT_GE(exts, 1);
    EXPECT_EQ(viewports, 0);
  }
}

TEST_F(MetafileFilesTest, AnEnhancedMetafileIsInHundredthsOfAMillimetreAndPlaysThePlot) {
  kv_PictureSizes().PictureW = 5000;  // raised to three inches and kept so
  SaveAs(kSaveEmf, "plot.emf");
  EXPECT_EQ(kv_PictureSizes().PictureW, 7620);
  HENHMETAFILE metafile = GetEnhMetaFileA(PathOf("plot.emf").c_str());
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
  const auto sides = [](const RECTL &r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
  const std::vector<LONG> frame{0, 0, 7619, 11429};
  EXPECT_EQ(sides(header.rclFrame), frame);
  EXPECT_EQ(sides(header.rclBounds), frame);
  EXPECT_EQ(sides(RECTL{0, 0, header.szlDevice.cx, header.szlDevice.cy}), (std::vector<LONG>{0, 0, 25400, 25400}));
  const std::string bytes = ReadFileText(PathOf("plot.emf"));
  const std::string description = std::string("KORVEX") + '\0' + PathOf("plot.emf") + '\0' + '\0';
  ASSERT_GE(bytes.size(), header.offDescription + description.size() * 2);
  std::string read;
  for (size_t i = 0; i < header.nDescription; ++i) read += bytes[header.offDescription + 2 * i];
  EXPECT_EQ(read, description);
  const RECT all{0, 0, kW, kH};
  Played played;
  PlayEnhMetaFile(played.canvas.dc(), metafile, &all);
  ExpectPlot(played, "emf");
  DeleteEnhMetaFile(metafile);
  EXPECT_TRUE(TemporaryLeftovers().empty());
  EXPECT_TRUE(boxes_.empty());
}

// A save cropped to the plot rectangle ("CropToPlotRect") starts its picture with the plot area: its colour reaches
// the picture's top-left corner, in the enhanced metafile as in the Windows one; the flag lasts one save.
TEST_F(MetafileFilesTest, ASaveCroppedToThePlotStartsWithThePlotArea) {
  constexpr COLORREF kArea = RGB(0, 128, 255);
  Doc().bkPlotColor = static_cast<int32_t>(kArea);
  for (int code : {kSaveEmf, kSaveWmf}) {
    SCOPED_TRACE(code);
    kv_FileNames().CropToPlotRect = 1;
    SaveAs(code, code == kSaveEmf ? "cropped.emf" : "cropped.wmf");
    EXPECT_EQ(kv_FileNames().CropToPlotRect, 0);
    Played played;
    const RECT all{0, 0, kW, kH};
    if (code == kSaveEmf) {
      HENHMETAFILE metafile = GetEnhMetaFileA(PathOf("cropped.emf").c_str());
      ASSERT_NE(metafile, nullptr);
      PlayEnhMetaFile(played.canvas.dc(), metafile, &all);
      DeleteEnhMetaFile(metafile);
    } else {
      HMETAFILE metafile = GetMetaFileA(PathOf("cropped.wmf").c_str());
      ASSERT_NE(metafile, nullptr);
      HDC dc = played.canvas.dc();
      const int saved = SaveDC(dc);
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, 15240, 11430, nullptr);
      SetViewportExtEx(dc, kW, kH, nullptr);
      PlayMetaFile(dc, metafile);
      RestoreDC(dc, saved);
      DeleteMetaFile(metafile);
    }
    const RECT area = played.canvas.boundsOf(kArea);
    ASSERT_GE(area.right, area.left);
    EXPECT_LE(area.left, 2);
    EXPECT_LE(area.top, 2);
  }
}

// Contour maps drawn in shaded bands make no enhanced metafile, alone or under their lines, and no Windows metafile
// when alone; the save says why instead of reporting success.
TEST_F(MetafileFilesTest, ShadedContoursMakeNoMetafileAndFailuresAreReported) {
  Doc().DocumentKind = kKindGrid;
  const std::pair<int, int> refused[] = {{0, kSaveWmf}, {0, kSaveEmf}, {6, kSaveEmf}};
  for (const auto &[method, code] : refused) {
    SCOPED_TRACE(method * 10000 + code);
    Doc().ContourMethod = method;
    std::remove(g_ErrorLogPath);
    SaveAs(code, "contours.pic");
    EXPECT_FALSE(std::filesystem::exists(PathOf("contours.pic")));
    EXPECT_NE(ReadFileText(g_ErrorLogPath).find("3D data with shaded bands cannot be saved as a metafile."),
              std::string::npos);
  }

  // A file that cannot be written is reported (in command mode into the error log) and nothing is left behind.
  Doc().DocumentKind = kKindXY;
  for (int code : {kSaveWmf, kSaveEmf}) {
    std::remove(g_ErrorLogPath);
    SaveAs(code, "missing/plot.pic");
    EXPECT_NE(ReadFileText(g_ErrorLogPath).find("Error writing to or opening"), std::string::npos) << code;
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing/plot.pic"))) << code;
  }
  EXPECT_TRUE(TemporaryLeftovers().empty());
}

}  // namespace
