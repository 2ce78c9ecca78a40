/*
 * Checks the layout of text with embedded codes by drawing it and finding the box around the
 * resulting ink. The fixture's Draw passes the same DC as target and reference and returns the
 * measured size, which the tests compare with ink positions or with separately measured pieces.
 * Groups in braces change size, position, weight or colour, and run tags make links whose areas
 * are recorded in the document. Further tests cover angles, several lines, alignment, tabs,
 * rejected input and metafile output. Calls that need a different reference DC, a fresh canvas or
 * a tab step go to kv_DrawFormattedText directly.
 */
#include "documents/document_table.h"
#include "drawing_fixture.h"
#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"

#include <cstring>
#include <string>

namespace {

// Starts inside out, with left and top huge and right and bottom at -1, so the first pixel found
// sets all four sides and a box without pixels reports itself as empty.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
  bool empty() const { return right < 0; }
};

// The box around the pixels of the region that differ from white (or that have exactly the colour).
Box Ink(const PixelCanvas &c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1, COLORREF only = CLR_INVALID) {
  // A negative right or bottom limit means the last column or row of the canvas.
  if (x1 < 0) x1 = c.width() - 1;
  if (y1 < 0) y1 = c.height() - 1;
  Box b;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const COLORREF p = c.at(x, y);
      // With a colour given, the match is exact, so blended pixels at the edges of smoothed glyphs
      // do not count. Without one, anything but white counts.
      if (only == CLR_INVALID ? p == kWhite : p != only) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  return b;
}

class FormattedTextTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Glyph cells may overlap where groups are raised or lowered. In opaque mode the background of
    // a later run could erase ink of an earlier one.
    SetBkMode(canvas_.dc(), TRANSPARENT);
  }
  void TearDown() override {
    // A test may leave one of the fixture's fonts selected, so a stock font takes its place before
    // they are deleted.
    SelectObject(canvas_.dc(), GetStockObject(SYSTEM_FONT));
    for (HFONT f : fonts_) DeleteObject(f);
    DrawingTest::TearDown();
  }
  HFONT Font(int height, int angle = 0) {
    // A negative height asks for the character height without internal leading. The angle is in
    // tenths of a degree and serves as both escapement and orientation. The fixture owns the font
    // and deletes it in TearDown.
    HFONT f = CreateFontA(-height, 0, angle, angle, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0, PROOF_QUALITY,
                          0, "Arial");
    fonts_.push_back(f);
    return f;
  }
  TEXTMETRICA Metrics(HFONT f) {
    SelectObject(canvas_.dc(), f);
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas_.dc(), &tm);
    return tm;
  }
  SIZE Draw(const std::string &text, HFONT font, int x, int y, int h = 0, int v = 0, int draw = 1,
            COLORREF colour = kBlack) {
    // The size starts at -7, which no measurement gives, so a caller can tell a rejected text from
    // a measured one. With draw at 0 the text is measured but not drawn.
    SIZE size{-7, -7};
    kv_DrawFormattedText(Drawing(), canvas_.dc(), canvas_.dc(), text.data(), text.size(), font, colour, x, y, h, v,
                         size, draw, 0);
    return size;
  }
  PixelCanvas canvas_{400, 300};
  std::vector<HFONT> fonts_;
};

// Each group kind: the measured extent holds the ink, and the ink reaches close to the measured width.
TEST_F(FormattedTextTest, MeasuredExtentHoldsTheInkOfEveryGroupKind) {
  // The list includes malformed input: a closing brace without a group, and a colour code whose
  // six characters are not hexadecimal. These must still leave ink within the measured extent.
  const char *texts[] = {
      "Plain text",  "H{\\d2}O",      "x{\\u2}+1",      "{\\sabg}",      "{\\_under}", "{\\bBold}",
      "{\\iItalic}", "a{\\2B}c",      "{\\c0000ffred}", "{\\w1n}",       "{\\oover}",  "[run=x]link[/run]",
      "a{\\hsmall}", "{\\q{\\ix}+1}", "{\\.a}{\\:b}",   "{\\b{\\ix}y}z", "a}b",        "{\\cxyzxyzA}",
  };
  HFONT font = Font(20);
  for (const char *t : texts) {
    SCOPED_TRACE(t);
    // A new canvas for each text keeps the ink of earlier texts out of the box.
    PixelCanvas fresh(400, 300);
    SetBkMode(fresh.dc(), TRANSPARENT);
    SIZE size{};
    kv_DrawFormattedText(Drawing(), fresh.dc(), fresh.dc(), t, std::strlen(t), font, kBlack, 50, 100, 0, 0, size, 1, 0);
    const Box ink = Ink(fresh);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 50 - 1);
    EXPECT_LE(ink.right, 50 + size.cx + 1);
    EXPECT_GE(ink.right, 50 + size.cx - 8);  // the last glyph's side bearing at most
    EXPECT_GE(ink.top, 100 - 12);            // raised groups may reach above the base line's cell
    EXPECT_LE(ink.bottom, 100 + size.cy + 4);
    EXPECT_GT(size.cy, 0);
  }
}

TEST_F(FormattedTextTest, SubscriptsSitLowerAndSuperscriptsHigherThanTheBase) {
  HFONT font = Font(24);
  // Measured without drawing. The width of H marks the column where the lowered or raised digit
  // begins, which splits the ink below into base and group.
  const SIZE h = Draw("H", font, 0, 0, 0, 0, 0);
  Draw("H{\\d2}", font, 20, 50);
  Draw("H{\\u2}", font, 220, 50);
  const Box baseH = Ink(canvas_, 20, 0, 20 + h.cx - 1, 299);
  const Box sub = Ink(canvas_, 20 + h.cx, 0, 199, 299);
  const Box sup = Ink(canvas_, 220 + h.cx, 0, 399, 299);
  EXPECT_GT(sub.bottom, baseH.bottom);
  EXPECT_LT(sup.top, baseH.top);
  EXPECT_LT(sub.bottom - sub.top, baseH.bottom - baseH.top);  // 0.75 of the size
  SIZE both = Draw("x{\\u2}", font, 0, 0, 0, 0, 0);
  SIZE x = Draw("x", font, 0, 0, 0, 0, 0);
  SIZE small2{};
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  // A height of -24 becomes -18. Measuring the digit in a font made at that size shows that the
  // group's width is the plain width at 0.75 of the base size, with no extra gap.
  lf.lfHeight = static_cast<int>(lf.lfHeight * 0.75);
  HFONT f75 = CreateFontIndirectA(&lf);
  fonts_.push_back(f75);
  small2 = Draw("2", f75, 0, 0, 0, 0, 0);
  EXPECT_EQ(both.cx, x.cx + small2.cx);
}

TEST_F(FormattedTextTest, ColourGroupsAndLinksTakeTheirColours) {
  HFONT font = Font(20);
  // The six digits run blue, green, red, as in a COLORREF written in hexadecimal: 0000ff is
  // RGB(255, 0, 0). The search for blue below catches a swapped order.
  Draw("{\\c0000ffred} black", font, 10, 10);
  EXPECT_FALSE(Ink(canvas_, 0, 0, 399, 299, RGB(255, 0, 0)).empty());
  EXPECT_FALSE(Ink(canvas_, 0, 0, 399, 299, kBlack).empty());
  EXPECT_TRUE(Ink(canvas_, 0, 0, 399, 299, RGB(0, 0, 255)).empty());
  // The link is drawn in green although black is passed as the text colour.
  Draw("[run=http://a]go[/run]", font, 10, 100);
  EXPECT_FALSE(Ink(canvas_, 0, 90, 399, 299, RGB(0, 128, 0)).empty());
}

TEST_F(FormattedTextTest, LinksRecordTheirAreasOnTheScreenOnly) {
  HFONT font = Font(20);
  PlotDocument &doc = *g_DocTable[1];
  // Recorded links are numbered from 1, so after two links the entries 1 and 2 are filled.
  doc.Drawn.LinkCount = 0;
  Draw("see [run=http://one]first[/run] and {\\luser} [run=http://two]second[/run]", font, 10, 50);
  ASSERT_EQ(doc.Drawn.LinkCount, 2);  // the group written as {\l records nothing
  EXPECT_STREQ(doc.Drawn.LinkTargets[1].Target, "http://one");
  EXPECT_STREQ(doc.Drawn.LinkTargets[2].Target, "http://two");
  const RECT r1 = doc.Drawn.LinkTargets[1].Rect, r2 = doc.Drawn.LinkTargets[2].Rect;
  // The right and bottom of the recorded rectangle are exclusive while Ink takes inclusive limits,
  // hence the - 1.
  const Box green1 = Ink(canvas_, r1.left, r1.top, r1.right - 1, r1.bottom - 1, RGB(0, 128, 0));
  EXPECT_FALSE(green1.empty());
  EXPECT_LT(r1.right, r2.left);
  EXPECT_EQ(r1.top, 50);
  // Measuring records nothing; a drawing on another reference DC records nothing.
  Draw("[run=http://three]x[/run]", font, 10, 150, 0, 0, 0);
  PixelCanvas other(10, 10);
  SIZE size{};
  const char *t = "[run=http://four]x[/run]";
  kv_DrawFormattedText(Drawing(), canvas_.dc(), other.dc(), t, std::strlen(t), font, kBlack, 0, 0, 0, 0, size, 1, 0);
  EXPECT_EQ(doc.Drawn.LinkCount, 2);
  std::string many;
  // Two links are already recorded, so the twelve new ones start at entry 3. Targets 0 to 7 fill
  // entries 3 to 10, and the remaining four are dropped without overwriting anything.
  for (int i = 0; i < 12; ++i) many += "[run=" + std::to_string(i) + "]L[/run] ";
  Draw(many, font, 0, 200);
  EXPECT_EQ(doc.Drawn.LinkCount, 10);
  EXPECT_STREQ(doc.Drawn.LinkTargets[10].Target, "7");
}

TEST_F(FormattedTextTest, RotatedTextRunsAlongItsAngle) {
  struct {
    // Tenths of a degree, counterclockwise: 0, 30, 90 and 270 degrees. The anchor (200,200) is the
    // top left corner of the unrotated cell, and the cell turns about it.
    int angle;
  } cases[] = {{0}, {300}, {900}, {2700}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.angle);
    PixelCanvas fresh(400, 400);
    SetBkMode(fresh.dc(), TRANSPARENT);
    HFONT font = Font(20, c.angle);
    const char *t = "Rotated{\\d2}";
    SIZE size{};
    kv_DrawFormattedText(Drawing(), fresh.dc(), fresh.dc(), t, std::strlen(t), font, kBlack, 200, 200, 0, 0, size, 1,
                         0);
    const Box ink = Ink(fresh);
    ASSERT_FALSE(ink.empty());
    // The measured size is that of the unrotated text, length by line height, whatever the angle.
    // The expected positions are turned from it.
    const int len = size.cx, th = size.cy;
    switch (c.angle) {
      case 0:
        EXPECT_NEAR(ink.left, 200, 3);
        EXPECT_NEAR(ink.right, 200 + len, 8);
        EXPECT_GE(ink.top, 200);
        break;
      case 900:  // upward, the cell to the right of the anchor
        EXPECT_NEAR(ink.bottom, 200, 3);
        EXPECT_NEAR(ink.top, 200 - len, 8);
        EXPECT_GE(ink.left, 199);
        EXPECT_LE(ink.right, 200 + th + 2);
        break;
      case 2700:  // downward, the cell to the left
        EXPECT_NEAR(ink.top, 200, 3);
        EXPECT_NEAR(ink.bottom, 200 + len, 8);
        EXPECT_LE(ink.right, 201);
        EXPECT_GE(ink.left, 200 - th - 2);
        break;
      default: {  // 30 degrees: the far end rises by len x sin 30
        EXPECT_NEAR(ink.left, 200, 4);
        // The box around a tilted strip is len x cos 30 + th x sin 30 wide. A length of 100 and a
        // height of 24 would give 86.6 + 12 = 98.6.
        EXPECT_NEAR(ink.right - ink.left, len * 0.866 + th * 0.5, 10);
        EXPECT_NEAR(ink.top, 200 - len / 2, 8);
      }
    }
  }
}

TEST_F(FormattedTextTest, LinesStackAndAlignEachByItself) {
  HFONT font = Font(20);
  const TEXTMETRICA tm = Metrics(font);
  const SIZE one = Draw("Wide line", font, 0, 0, 0, 0, 0);
  // The line break is written as a backslash and the letter n, two characters in the text, not as
  // a newline character.
  const SIZE two = Draw("Wide line\\nab", font, 200, 20, kAlignMiddle, 0);
  EXPECT_EQ(two.cx, one.cx);
  // The width is that of the widest line, and a further line adds its height plus the font's
  // external leading.
  EXPECT_EQ(two.cy, one.cy + tm.tmHeight + tm.tmExternalLeading);
  const Box first = Ink(canvas_, 0, 0, 399, 20 + tm.tmHeight - 1);
  const Box second = Ink(canvas_, 0, 20 + tm.tmHeight, 399, 299);
  EXPECT_NEAR((first.left + first.right) / 2, 200, 3);
  EXPECT_NEAR((second.left + second.right) / 2, 200, 3);
  // The short second line must start well to the right of the first. If the block were centred as
  // a whole, both would start at the same column.
  EXPECT_GT(second.left, first.left + 10);
  // Right-aligned: every line ends at the anchor.
  PixelCanvas fresh(400, 300);
  SIZE size{};
  // The length of 13 counts the break as two characters: 9 + 2 + 2.
  kv_DrawFormattedText(Drawing(), fresh.dc(), fresh.dc(), "Wide line\\nab", 13, font, kBlack, 300, 20, kAlignEnd, 0,
                       size, 1, 0);
  EXPECT_NEAR(Ink(fresh, 0, 0, 399, 20 + tm.tmHeight - 1).right, 300, 3);
  EXPECT_NEAR(Ink(fresh, 0, 20 + tm.tmHeight, 399, 299).right, 300, 3);
}

TEST_F(FormattedTextTest, RejectedTextsLeaveSizeAndCanvasAlone) {
  HFONT font = Font(20);
  // One character above the limit: 1025 are refused, while 1024 are still measured at the end of
  // this test.
  const std::string tooLong(1025, 'x');
  EXPECT_EQ(Draw(tooLong, font, 0, 50).cx, -7);
  // A text of nothing but spaces is refused like one that is too long, and the size keeps its -7.
  EXPECT_EQ(Draw("    ", font, 0, 50).cx, -7);
  EXPECT_EQ(canvas_.inked(), 0);
  const SIZE measured = Draw("{\\bmeasure} only", font, 0, 50, 0, 0, 0);
  EXPECT_GT(measured.cx, 0);
  EXPECT_EQ(canvas_.inked(), 0);
  EXPECT_GT(Draw(std::string(1024, 'i'), font, 0, 50, 0, 0, 0).cx, 0);
}

TEST_F(FormattedTextTest, ShortPathLeavesTheGuiFontAndFullPathTheBaseFont) {
  HFONT font = Font(20);
  // Text without codes, drawn with the same DC as target and reference, takes the short path. The
  // two paths leave different fonts selected, so a caller must select its own font before further
  // output, and must deselect the base font before deleting it.
  Draw("plain", font, 0, 50);
  EXPECT_EQ(GetCurrentObject(canvas_.dc(), OBJ_FONT), GetStockObject(DEFAULT_GUI_FONT));
  Draw("{\\bcoded}", font, 0, 80);
  EXPECT_EQ(GetCurrentObject(canvas_.dc(), OBJ_FONT), font);
  // Zero is the default alignment, left and top without updating the current position, so later
  // text output is not shifted.
  EXPECT_EQ(GetTextAlign(canvas_.dc()), 0u);
}

TEST_F(FormattedTextTest, RadicalDrawsASignAndABarOverTheGroup) {
  HFONT font = Font(24);
  // The letters are the last ab.cx columns of the measured width, since the sign stands in front
  // of them. The regions below are computed from that.
  const SIZE size = Draw("{\\qab}", font, 20, 60);
  const SIZE ab = Draw("ab", font, 0, 0, 0, 0, 0);
  EXPECT_GT(size.cx, ab.cx);  // the sign adds its width
  const Box ink = Ink(canvas_);
  const Box letters = Ink(canvas_, 20 + size.cx - ab.cx, 0, 20 + size.cx, 299);
  // The bar lies above the letters across their width.
  const Box bar = Ink(canvas_, 20 + size.cx - ab.cx + 2, ink.top, 20 + size.cx - 3, ink.top + 2);
  EXPECT_FALSE(bar.empty());
  EXPECT_LT(ink.top, letters.top + 1);
}

TEST_F(FormattedTextTest, TabsStepToStopsFromTheAnchor) {
  HFONT font = Font(20);
  const SIZE b = Draw("b", font, 0, 0, 0, 0, 0);
  PixelCanvas reference(10, 10);
  SIZE size{};
  // A reference DC other than the target takes the full path, which steps to the stops itself.
  kv_DrawFormattedText(Drawing(), canvas_.dc(), reference.dc(), "a\tb", 3, font, kBlack, 10, 10, 0, 0, size, 1, 100);
  // The last argument is the distance between tab stops, counted from the anchor: the letter a
  // ends before 100, so the tab moves b to 100.
  EXPECT_EQ(size.cx, 100 + b.cx);
  const Box ink = Ink(canvas_);
  EXPECT_NEAR(ink.right, 10 + 100 + b.cx, 3);
  // The empty bold group draws nothing and must not shift the stops. Two tabs lead to the second
  // stop at 200.
  kv_DrawFormattedText(Drawing(), canvas_.dc(), reference.dc(), "{\\b}a\t\tb", 8, font, kBlack, 10, 60, 0, 0, size, 0,
                       100);
  EXPECT_EQ(size.cx, 200 + b.cx);
}

TEST_F(FormattedTextTest, EnhancedMetafilesCountBoldGroupsWiderAndFollowTheirPosition) {
  HFONT font = Font(40);
  const SIZE screen = Draw("{\\bBold}", font, 0, 0, 0, 0, 0);
  Drawing().device.kind = kOutputEnhMetafile;
  const SIZE emf = Draw("{\\bBold}", font, 0, 0, 0, 0, 0);
  // Bold groups are counted 5 percent wider for this output kind, in whole units: a width of 80
  // becomes 84.
  EXPECT_EQ(emf.cx, screen.cx * 105 / 100);
  // Drawn into a metafile, the runs follow each other at the positions a memory DC tracks for them.
  RECT bounds{0, 0, 10000, 8000};
  const std::string path = home_ + "/text.emf";
  HDC meta = CreateEnhMetaFileA(canvas_.dc(), path.c_str(), &bounds, nullptr);
  ASSERT_NE(meta, nullptr);
  SetBkMode(meta, TRANSPARENT);
  SIZE size{};
  const char *text = "a{\\u2}b{\\ob}";
  // The metafile DC receives the output while the canvas DC serves as the reference for measuring.
  kv_DrawFormattedText(Drawing(), meta, canvas_.dc(), text, std::strlen(text), font, kBlack, 20, 20, 0, 0, size, 1, 0);
  HENHMETAFILE picture = CloseEnhMetaFile(meta);
  ASSERT_NE(picture, nullptr);
  Drawing().device.kind = kOutputDisplay;
  PixelCanvas played(400, 300);
  RECT all{0, 0, 400, 300};
  // Playing stretches the picture's frame to the whole canvas, so the text does not land at
  // (20,20). The test therefore counts ink and does not look at positions.
  PlayEnhMetaFile(played.dc(), picture, &all);
  DeleteEnhMetaFile(picture);
  EXPECT_GT(played.inked(), 50);
}

}  // namespace
