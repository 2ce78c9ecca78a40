/*
 * Draws expected shapes with Cairo into an in-memory image and compares them pixel by pixel with a
 * canvas under test. The constructor leaves a white picture and the pen settings that later
 * drawing relies on; each drawing call sets its own colour and adds to what is there. Reading goes
 * through one accessor, which turns Cairo's pixels into COLORREF so that both pictures can be
 * compared by equality.
 */
#include "reference_picture.h"

#include <algorithm>

ReferencePicture::ReferencePicture(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_paint(cr_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr_, 1);
}

ReferencePicture::~ReferencePicture() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {

void Source(cairo_t *cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

}  // namespace

void ReferencePicture::Polyline(const std::vector<POINT> &points, COLORREF colour) {
  Source(cr_, colour);
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = points[i].x + 0.5, y = points[i].y + 0.5;
    if (i % 1024 == 0) {
      // Stroking clears the path, so the piece ends on this point and the next starts from it,
      // leaving no gap. With 1500 points the strokes cover indices 0 to 1024 and 1024 to 1499.
      if (i > 0) {
        cairo_line_to(cr_, x, y);
        cairo_stroke(cr_);
      }
      cairo_move_to(cr_, x, y);
    } else {
      cairo_line_to(cr_, x, y);
    }
  }
  cairo_stroke(cr_);
}

void ReferencePicture::Polygon(const std::vector<POINT> &points, COLORREF colour) {
  Source(cr_, colour);
  for (size_t i = 0; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
}

COLORREF ReferencePicture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly. The
  // stride is in bytes and is therefore added before the cast.
  cairo_surface_flush(surface_);
  const unsigned char *row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  const uint32_t p = reinterpret_cast<const uint32_t *>(row)[x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int ReferencePicture::Count(COLORREF colour) const {
  int n = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) n += at(x, y) == colour;
  return n;
}

// Each picture is first reduced to a mask over the area both share. With reach 1, a pixel at (5,5)
// in one and (6,5) in the other gives 0; at (8,5) it gives 2, one miss each way.
int ReferencePicture::Mismatches(const PixelCanvas &canvas, COLORREF colour, int reach) const {
  const int w = std::min(width_, canvas.width()), h = std::min(height_, canvas.height());
  std::vector<char> mine(static_cast<size_t>(w) * h), theirs(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      mine[static_cast<size_t>(y) * w + x] = canvas.at(x, y) == colour;
      theirs[static_cast<size_t>(y) * w + x] = at(x, y) == colour;
    }
  auto near = [&](const std::vector<char> &set, int x, int y) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < w && v < h && set[static_cast<size_t>(v) * w + u]) return true;
      }
    return false;
  };
  int misses = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (mine[i] && !near(theirs, x, y)) ++misses;
      if (theirs[i] && !near(mine, x, y)) ++misses;
    }
  return misses;
}
