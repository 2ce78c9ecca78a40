/*
 * Installs the word groups and runs tables of command texts against document 1. Each table row
 * starts from a reset document, may prepare it, runs its text and then inspects the document, so
 * rows do not depend on their order.
 */
#include "word_test.h"

#include <cstring>

#include "commandwords/axis_words.h"
#include "commandwords/label_words.h"
#include "commandwords/plot_style_words.h"
#include "commandwords/scale_option_words.h"
#include "commandwords/style_words.h"
#include "commandwords/tick_words.h"
#include "commandwords/title_words.h"
#include "text/notes.h"

void WordTest::SetUp() {
  CommandTest::SetUp();
  kv_InstallAxisWords();
  kv_InstallLabelWords();
  kv_InstallPlotStyleWords();
  kv_InstallScaleOptionWords();
  kv_InstallStyleWords();
  kv_InstallTickWords();
  kv_InstallTitleWords();
  ResetDocument();
}

void WordTest::ResetDocument() {
  kv_DeleteAllNotes(1);
  PlotDocument &doc = Doc();
  // Clears the document bytewise, so fields not set below start at zero.
  std::memset(&doc, 0, sizeof doc);
  doc.ScaleType = 1;
  doc.CurveCapacity = 4;
  doc.NumCurves = 2;
}

void WordTest::RunCases(const std::vector<WordCase> &cases) {
  for (const WordCase &c : cases) {
    ResetDocument();
    if (c.prepare) c.prepare(Doc());
    // Cleared after the preparation, so a check sees the refreshes of its own text alone.
    refreshed_.clear();
    EXPECT_EQ(Run(c.text), c.result) << c.text;
    if (c.check) {
      SCOPED_TRACE(c.text);
      c.check(Doc());
    }
  }
}

void WordTest::RunRefusals(const std::vector<RefusalCase> &cases) {
  for (const RefusalCase &c : cases) {
    SCOPED_TRACE(c.text);
    ResetDocument();
    if (c.prepare) c.prepare(Doc());
    // A copy of the raw bytes catches a change in any field, not just the one the word is about.
    std::vector<unsigned char> before(sizeof(PlotDocument));
    std::memcpy(before.data(), &Doc(), before.size());
    boxes_.clear();
    EXPECT_EQ(Run(c.text), 0);
    EXPECT_EQ(std::memcmp(before.data(), &Doc(), before.size()), 0) << "the document changed";
    // Stops the whole table here, because front() on an empty list is undefined.
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.front().caption, c.caption);
    EXPECT_FALSE(boxes_.front().text.empty());
  }
}
