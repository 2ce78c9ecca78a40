/*
 * Carries document 1 through set-up and layout for a test canvas and keeps the result for reading.
 */
#include "laid_out.h"

#include <gtest/gtest.h>

#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/draw_layout.h"
#include "painter/draw_to_dc.h"
#include "rendering/substitute_texts.h"
#include "xyplot/xy_plot.h"
#include "xyplot/xy_preparation.h"

// The canvas must outlive this object, which keeps its device context for the destructor.
LaidOut::LaidOut(PixelCanvas &canvas) : dc_(canvas.dc()) {
  PlotDocument &doc = *g_DocTable[1];
  const DrawRequest request =
      kv_MakeDrawRequest(1, dc_, dc_, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, DrawPurpose::Window);
  context_ = std::make_unique<DrawContext>(request, doc);
  context_->layout = kv_RequestLayout(doc, request.device);
  kv_SetXYExtents(*context_);
  kv_SubstituteDrawTexts(doc, context_->texts);
  drawing_ = std::make_unique<XYDrawing>(*context_);
  EXPECT_TRUE(kv_LayOutXYPlot(*drawing_));
}

// Members are destroyed after this body, so the context is still valid here.
LaidOut::~LaidOut() { kv_DeleteDocumentFonts(*context_, dc_, dc_); }
