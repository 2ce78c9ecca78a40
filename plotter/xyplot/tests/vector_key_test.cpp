// The colour bands of vector curves and their colour keys: magnitudes by the rules, the key's lines and heading, and
// the key of each vector curve as a note of every drawing.
#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "xyplot/vector_key.h"

namespace {

class VectorKeyTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    PlotDocument &d = Doc();
    d.NumCurves = 3;
    VectorSettings &v = d.Vectors[1];
    v.AngleCurve = 2, v.MagnitudeCurve = 3, v.NumColors = 4;
    for (int k = 0; k < 8; ++k) v.Colors[k] = 0x010203 * (k + 1);
    d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
    d.CurveYMin[3] = 0, d.CurveYMax[3] = 30;
    d.CurveColor[1] = 0x0000FF;
    dc_ = CreateCompatibleDC(nullptr);
    font_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  }
  void TearDown() override {
    DeleteObject(font_);
    DeleteDC(dc_);
    DocumentTest::TearDown();
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
  // The record's own magnitudes 1..n of curve 1.
  static std::vector<double> Magnitudes(int n) {
    std::vector<double> values(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) values[static_cast<size_t>(k)] = Doc().Vectors[1].Magnitudes[k];
    return values;
  }
  static std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0, end = 0;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
  }
  static int Notes() {
    int count = 0;
    kv_ForEachNote(Doc(), [&count](NoteRecord &, uint32_t) { ++count; });
    return count;
  }
  // Curve 1's key measured on the memory DC.
  std::string KeyText() {
    DrawContext context(kv_ScreenRequest(dc_), Doc());
    return kv_VectorKeyText(context, font_, 1);
  }
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
};

// The drawn bands follow the rules; the record keeps what the user gave (options, colour count, magnitudes).
TEST_F(VectorKeyTest, MagnitudesFollowTheRules) {
  struct Case {
    const char *name;
    int32_t options, colours;
    std::vector<double> given;
    std::vector<double> magnitudes;
  };
  const std::vector<Case> cases = {
      {"spread over the magnitude curve", 0, 4, {}, {0, 10, 20, 30}},
      {"too many colours are eight", 0, 12, {}, {0, 30.0 / 7, 60.0 / 7, 90.0 / 7, 120.0 / 7, 150.0 / 7, 180.0 / 7, 30}},
      {"the user's rising magnitudes stay", 0x40, 3, {1, 5, 9}, {1, 5, 9}},
      {"the user's magnitudes that do not rise are replaced", 0x60, 3, {1, 5, 5}, {0, 15, 30}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    VectorSettings &v = Doc().Vectors[1];
    v.NumColors = c.colours;
    for (size_t k = 0; k < 8; ++k) v.Magnitudes[k] = k < c.given.size() ? c.given[k] : -1;
    Doc().VectorPlotOptions = c.options;
    const VectorBands bands = kv_VectorBands(Doc(), 1);
    ASSERT_EQ(bands.count, static_cast<int>(c.magnitudes.size()));
    for (size_t k = 0; k < c.magnitudes.size(); ++k) EXPECT_DOUBLE_EQ(bands.magnitudes[k], c.magnitudes[k]) << k;
    EXPECT_EQ(Doc().VectorPlotOptions, c.options);
    EXPECT_EQ(v.NumColors, c.colours);
    const std::vector<double> kept = Magnitudes(8);
    for (size_t k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(kept[k], k < c.given.size() ? c.given[k] : -1) << k;
  }
}

TEST_F(VectorKeyTest, KeyLinesListTheColoursUnderTheHeading) {
  Doc().Vectors[1].Colors[1] = -1;  // the curve's colour
  const std::vector<std::string> plain = Lines(KeyText());
  EXPECT_EQ(plain, (std::vector<std::string>{"{\\c010203{\\w1n}} 0", "{\\c0000ff{\\w1n}} 10", "{\\c030609{\\w1n}} 20",
                                             "{\\c04080c{\\w1n}} 30"}));

  std::memset(Doc().Vectors[1].Heading, ' ', sizeof Doc().Vectors[1].Heading);
  std::memcpy(Doc().Vectors[1].Heading, "Wind speed in metres a second\\nat 10 m", 38);
  const std::vector<std::string> headed = Lines(KeyText());
  ASSERT_EQ(headed.size(), 6u);
  EXPECT_EQ(headed[0], "Wind speed in metres a second");
  EXPECT_EQ(headed[1], "at 10 m");
  EXPECT_EQ(Doc().Vectors[1].Heading[38], ' ');  // the record keeps the heading as the user gave it
  const size_t pad = headed[2].find('{');
  EXPECT_GT(pad, 3u);  // a wide heading centres the lines under it
  for (size_t k = 2; k < 6; ++k) EXPECT_EQ(headed[k].substr(0, pad + 1), std::string(pad, ' ') + "{");
  EXPECT_EQ(headed[5].substr(pad), "{\\c04080c{\\w1n}} 30");

  std::memcpy(Doc().Vectors[1].Heading, "V", 2);
  EXPECT_EQ(Lines(KeyText())[1].find('{'), 0u);  // a narrow heading: no pad
}

// Every drawing, for the window or a picture, gets the key of each shown vector curve as a note of its own, at the
// place of a new note; the record's notes stay as they were.
TEST_F(VectorKeyTest, EveryDrawingGetsTheKeysAndTheRecordKeepsItsNotes) {
  Doc().Drawn.FontHandle[kFontNote] = kv_HandleId(font_);
  struct Case {
    const char *name;
    int32_t options;
    DrawPurpose purpose;
    bool hidden;
    size_t keys;
  };
  const std::vector<Case> cases = {
      {"no key asked for", 0, DrawPurpose::Window, false, 0},
      {"the window", 0x20, DrawPurpose::Window, false, 1},
      {"a picture", 0x20, DrawPurpose::Picture, false, 1},
      {"a hidden curve shows none", 0x20, DrawPurpose::Picture, true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Doc().VectorPlotOptions = c.options;
    Doc().CurveHidden[1] = c.hidden ? 1 : 0;
    DrawRequest request;
    request.document = 1;
    request.reference = dc_;
    request.purpose = c.purpose;
    DrawContext context(request, Doc());
    const std::vector<NoteRecord> keys = kv_VectorKeyNotes(context);
    ASSERT_EQ(keys.size(), c.keys);
    EXPECT_EQ(Notes(), 0);
    if (keys.empty()) continue;
    EXPECT_EQ(keys[0].CurveLink, 1);
    EXPECT_EQ(keys[0].Flags, kNoteHasText);
    EXPECT_EQ(keys[0].PosX, 0.0);
    EXPECT_EQ(keys[0].PosY, 0.0);
    EXPECT_EQ(keys[0].TabStops, 8);
    EXPECT_EQ(keys[0].Background, -1);
    EXPECT_EQ(std::string(keys[0].Text), KeyText());
  }
  Doc().Drawn.FontHandle[kFontNote] = 0;
}

// A note of the record linked to a vector curve gives that curve's key its place and look, and keeps its own text; a
// note linked to a curve without vectors gives no key.
TEST_F(VectorKeyTest, AKeyTakesThePlaceOfTheNoteLinkedToItsCurve) {
  Doc().VectorPlotOptions = 0x20;
  struct Case {
    const char *name;
    int angle;
    size_t keys;
  };
  const std::vector<Case> cases = {{"a vector curve", 2, 1}, {"a curve that lost its vectors", 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t handle = 0;
    int count = 0;
    ASSERT_NE(kv_AddNote(1, handle, count), 0);
    NoteRecord &linked = *kv_NoteAt(handle);
    linked.CurveLink = 1;
    linked.PosX = 0.5, linked.PosY = 0.25;
    linked.Flags = kNoteFramed;
    std::strcpy(linked.Text, "the text of an older drawing");
    Doc().Vectors[1].AngleCurve = c.angle;
    DrawRequest request;
    request.document = 1;
    request.reference = dc_;
    request.purpose = DrawPurpose::Picture;
    DrawContext context(request, Doc());
    const std::vector<NoteRecord> keys = kv_VectorKeyNotes(context);
    ASSERT_EQ(keys.size(), c.keys);
    EXPECT_TRUE(kv_IsCurveKeyNote(Doc(), linked));  // not drawn as a note of its own
    EXPECT_STREQ(linked.Text, "the text of an older drawing");
    EXPECT_EQ(Notes(), 1);
    if (!keys.empty()) {
      EXPECT_EQ(keys[0].PosX, 0.5);
      EXPECT_EQ(keys[0].PosY, 0.25);
      EXPECT_EQ(keys[0].Flags, kNoteFramed | kNoteHasText);
      EXPECT_EQ(std::string(keys[0].Text), KeyText());
    }
    kv_DeleteAllNotes(1);
  }
}

}  // namespace
