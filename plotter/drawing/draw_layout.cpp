/*
 * Works out sizes and scales from the record, the device and the window: a fixed plot's size in
 * inches and device units, the font scale that fits it on a page, and the line scale of a document
 * window.
 */
#include "drawing/draw_layout.h"

#include <algorithm>
#include <cmath>

#include "documents/document_table.h"
#include "support/frame_windows.h"
#include "documents/document_reads.h"
#include "support/support_reads.h"

inline namespace kv_drawing {

namespace {

bool Usable(double inches) { return std::isfinite(inches) && inches > 0; }

}  // namespace

DrawLayout kv_RequestLayout(const PlotDocument &doc, const DrawDevice &device) {
  const double magnification = device.HiDpiFactor();
  DrawLayout layout;
  layout.scale = magnification;
  layout.plotWidth = doc.PlotWidth * magnification;
  layout.plotHeight = doc.PlotHeight * magnification;
  // Tested after magnifying, so a NaN, infinite or non-positive size leaves the plot unfixed and
  // the device sizes at 0.
  layout.fixed = doc.UserSize != 0 && Usable(layout.plotWidth) && Usable(layout.plotHeight);
  if (layout.fixed) {
    layout.deviceWidth = layout.plotWidth * device.metrics.PixelsPerInchX;
    layout.deviceHeight = layout.plotHeight * device.metrics.PixelsPerInchY;
  }
  return layout;
}

double kv_FixedSizeFontScale(const RECT &page, double wantedWidth, double wantedHeight, double roomWidth,
                             double roomHeight) {
  const double pageWidth = page.right - page.left + 1.0, pageHeight = page.bottom - page.top + 1.0;
  // Page minus room is what the margins take: a page 1000 wide with a room of 600 and a wanted
  // width of 800 gives 1000 / (800 + 400), about 0.83.
  return std::min(pageWidth / (wantedWidth + pageWidth - roomWidth),
                  pageHeight / (wantedHeight + pageHeight - roomHeight));
}

bool kv_FixedPageShrinksFonts(const DrawDevice &device) {
  return device.Display() || device.kind == DT_RASPRINTER || device.Metafile();
}

double kv_WindowLineScale(const DrawRequest &request, const RECT &rect) {
  if (!request.device.Display() || request.purpose != DrawPurpose::Window) return 1;
  HWND window = kv_DocumentWindow(request.document);
  if (window == nullptr || IsZoomed(window)) return 1;
  RECT client{};
  HWND client_window = kv_MdiClient();
  // A client area without height cannot be divided by below, so it gives scale 1.
  if (client_window == nullptr || !GetClientRect(client_window, &client) || client.bottom <= client.top) return 1;
  return std::min(1.0, static_cast<double>(rect.bottom - rect.top) / (client.bottom - client.top));
}

}  // namespace kv_drawing
