// Fixture of the drawing routines' tests: the document fixture with a drawing context over document 1 on a display
// of 96 dots per inch, 1920 pixels (508 mm) wide.
#ifndef KORVEX_DRAWING_TESTS_DRAWING_FIXTURE_H
#define KORVEX_DRAWING_TESTS_DRAWING_FIXTURE_H

#include <memory>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "pixel_canvas.h"
#include "support/output_kind.h"

// The colours the drawing tests draw with and look for.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class DrawingTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    drawing_ = std::make_unique<DrawContext>(kv_ScreenRequest(nullptr), *g_DocTable[1]);
    drawing_->document = 1;
    drawing_->device.kind = kOutputDisplay;
    drawing_->device.metrics = {1920, 508.0, 96, 96};
  }
  DrawContext &Drawing() { return *drawing_; }

 private:
  std::unique_ptr<DrawContext> drawing_;
};

#endif
