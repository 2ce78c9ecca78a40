// Text output and measuring. Glyphs draw through Cairo at the integer advances the measuring calls report;
// backgrounds, underlines and strike-outs are filled like any other GDI shape.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "gdi/dc.h"
#include "gdi/fonts.h"
#include "gdi/recording.h"
#include "winport/base.h"
#include "winport/sysinfo.h"

namespace wp::gdi {

// Finds the face by way of the selected Font object, falling back to the stock SYSTEM_FONT when
// the handle does not resolve. The Font caches one face together with the vertical scale it was
// realized at, so using a font at another scale replaces that face. The returned shared pointer
// keeps a replaced face alive for a caller still drawing with it. Callers must check for null.
std::shared_ptr<const FontFace> dcFont(const Dc &dc) {
  const Font *font = fonts().get(dc.s.font);
  if (!font) font = fonts().get(stockObject(SYSTEM_FONT));
  const double scale = std::fabs(dc.scaleY());
  if (!font->face || font->faceScale != scale) {
    font->face = realizeFont(font->lf, scale);
    font->faceScale = scale;
  }
  return font->face;
}

}  // namespace wp::gdi

using namespace wp;
using namespace wp::gdi;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The baseline as a unit vector, from an angle in tenths of a degree, counter-clockwise. For 900,
// c is 0 and s is 1, so at(o, 10, 0) lies 10 pixels above o and at(o, 0, 10) lies 10 pixels to its
// right.
struct Direction {
  double c = 1, s = 0;  // baseline direction (c, -s) in device space, y down
  explicit Direction(int tenths) {
    // The remainder of a negative number is negative in C++, hence the second step: -900 becomes
    // 2700.
    const int t = ((tenths % 3600) + 3600) % 3600;
    if (t == 0) return;
    // Quarter turns are set exactly, because cos and sin of a rounded pi leave tiny remainders
    // that would tilt the run.
    if (t == 900 || t == 1800 || t == 2700) {
      c = t == 1800 ? -1 : 0;
      s = t == 900 ? 1 : t == 2700 ? -1 : 0;
      return;
    }
    c = std::cos(t * kPi / 1800);
    s = std::sin(t * kPi / 1800);
  }
  // The point `along` pixels down the baseline and `down` pixels below it.
  PointF at(PointF o, double along, double down) const {
    return {o.x + along * c + down * s, o.y - along * s + down * c};
  }
};

// A length rounded to the nearest int, limited to what an int holds.
int clampedInt(double v) {
  // The limit comes before the rounding, since converting an out-of-range double is undefined.
  // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

std::vector<int> advances(const Dc &dc, const FontFace &f, const unsigned char *s, int n, const INT *dx) {
  std::vector<int> out(n);
  const double scale = std::fabs(dc.scaleX()), extra = std::round(dc.s.charExtra * scale);
  for (int i = 0; i < n; ++i) out[i] = clampedInt(dx ? dx[i] * scale : f.advance[s[i]] + extra);
  return out;
}

// The sum of the advances, limited to what an int holds however long the text.
int sum(const std::vector<int> &v) {
  // Added up in 64 bits, because a few large advances could overflow an int before the limit is
  // applied.
  long long t = 0;
  for (int x : v) t += x;
  return clampedInt(static_cast<double>(t));
}

// Whether a font's glyphs get grey edges: as the system's font smoothing says, unless the font's quality asks for
// edges of its own.
bool smoothed(const Font *font) {
  // A font handle that did not resolve counts as default quality and so follows the system
  // setting.
  const BYTE quality = font ? font->lf.lfQuality : DEFAULT_QUALITY;
  if (quality == NONANTIALIASED_QUALITY) return false;
  if (quality == ANTIALIASED_QUALITY || quality == CLEARTYPE_QUALITY) return true;
  // Starts as TRUE so that text stays smoothed if the query leaves the value untouched.
  BOOL on = TRUE;
  SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &on, 0);
  return on != FALSE;
}

// Fills a band along the baseline, from `down0` to `down1` pixels below it, `width` pixels long.
void fillBand(Dc &dc, const Region &clip, const Direction &d, PointF origin, double width, double down0, double down1,
              uint32_t pixel) {
  // The corners go round the band in order and turn with the baseline. Negative distances lie
  // above it: -12 to 3 covers an ascent of 12 and a descent of 3.
  const Contour c{d.at(origin, 0, down0), d.at(origin, width, down0), d.at(origin, width, down1),
                  d.at(origin, 0, down1)};
  Ink ink;
  ink.color = pixel;
  Painter painter(dc.trackedPixels(), clip, ink);
  const RECT b = clip.bounds();
  scanShape({c}, false, b.top, b.bottom, painter);
}

// Draws glyph by glyph at positions added up from `adv`, whose size sets the number of characters,
// so `s` must hold at least that many bytes. The origin is the start of the baseline in device
// coordinates.
void drawGlyphs(Dc &dc, const FontFace &f, const Region &clip, const Direction &d, PointF origin,
                const unsigned char *s, const std::vector<int> &adv, uint32_t pixel, bool aliased) {
  cairo_surface_t *surface = dc.target();
  // Painter writes pixels without Cairo, for instance the background just before this call, so
  // Cairo has to be told that the surface changed.
  cairo_surface_mark_dirty(surface);
  cairo_t *cr = cairo_create(surface);
  // Done before the clip and the glyphs are set up, so both can use the DC's device coordinates.
  if (dc.kind == DcKind::Surface) cairo_translate(cr, dc.origin.x, dc.origin.y);
  // All rectangles form a single path and are clipped to once; clipping to them one after another
  // would leave only their intersection. An empty region gives an empty path, and nothing is
  // drawn.
  for (const RECT &r : clip.rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, ((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0);
  cairo_set_font_face(cr, f.cairo);
  cairo_matrix_t m;
  // The same rotation as Direction::at, scaled to the em size. widthScale stretches only along the
  // baseline, so glyphs get wider or narrower without changing height.
  cairo_matrix_init(&m, f.em * f.widthScale * d.c, -f.em * f.widthScale * d.s, f.em * d.s, f.em * d.c, 0, 0);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t *options = cairo_font_options_create();
  // Hinting is off so that Cairo does not fit outlines or metrics to the pixel grid; the spacing
  // comes from `adv` alone. The options must be set before the extents are measured below.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, aliased ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  std::vector<cairo_glyph_t> glyphs(adv.size());
  double along = 0;
  for (size_t i = 0; i < adv.size(); ++i) {
    // Distances are added up along the baseline and only then turned, so a slanted run is as long
    // as a level one.
    const PointF p = d.at(origin, along, 0);
    glyphs[i] = cairo_glyph_t{f.glyph[s[i]], p.x, p.y};
    along += adv[i];
  }
  if (const Bitmap *bm = dc.bitmap(); bm && bm->bpp != 32 && !glyphs.empty()) {
    // On a bitmap converted back after drawing the glyphs set pixels only within their ink box (with a margin):
    // clipped to it, so that only this box is converted back. The box's corner is counted from the first glyph.
    cairo_text_extents_t ink;
    cairo_glyph_extents(cr, glyphs.data(), static_cast<int>(glyphs.size()), &ink);
    constexpr double kMargin = 2;
    // With the first glyph at x 10, a bearing of 1.5 and an ink width of 20, the ink spans 11.5 to
    // 31.5 and the box 9 to 34.
    const double x = glyphs[0].x + ink.x_bearing, y = glyphs[0].y + ink.y_bearing;
    const double left = std::floor(x) - kMargin, top = std::floor(y) - kMargin;
    const double right = std::ceil(x + ink.width) + kMargin, bottom = std::ceil(y + ink.height) + kMargin;
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    // Cairo intersects this with the clip already set, so the DC's region still applies.
    cairo_clip(cr);
    const RECT c = clip.bounds();
    dc.reaches(RECT{std::max<LONG>(c.left, saturatedInt(left)), std::max<LONG>(c.top, saturatedInt(top)),
                    std::min<LONG>(c.right, saturatedInt(right)), std::min<LONG>(c.bottom, saturatedInt(bottom))});
  }
  cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_destroy(cr);
  // Finishes Cairo's pending drawing, so that the underline and strike-out filled directly
  // afterwards land on top of the glyphs.
  cairo_surface_flush(surface);
}

// Draws a run with its reference point (device) and alignment; returns the run's width.
int textRun(Dc &dc, const FontFace &f, PointF ref, UINT align, const unsigned char *s, int n, const INT *dx,
            UINT options, const RECT *rect) {
  // The same advances give the width, the alignment, the background and the glyph positions, so
  // these agree. The order of painting is background, glyphs, then underline and strike-out.
  const std::vector<int> adv = advances(dc, f, s, n, dx);
  const int width = sum(adv);
  const Direction d(f.escapement);
  // TA_CENTER and TA_BASELINE contain the bits of the other alignments on their axis, so they
  // serve as masks; the result has to be compared with whole values, not tested bit by bit.
  const UINT h = align & TA_CENTER, v = align & TA_BASELINE;
  // For a width of 50 the run starts 25 pixels before the reference point when centred and 50
  // before it when right-aligned.
  const double along = h == TA_RIGHT ? -width : h == TA_CENTER ? -width / 2.0 : 0;
  // With an ascent of 12 and a descent of 3, the baseline lies 12 pixels below a top reference
  // point and 3 above a bottom one.
  const double down = v == TA_TOP ? f.tm.tmAscent : v == TA_BOTTOM ? -f.tm.tmDescent : 0;
  const PointF origin = d.at(ref, along, down);

  Region clip = dc.clip();
  if (rect && (options & ETO_CLIPPED)) clip = Region::combine(clip, Region(*rect), Region::Op::And);
  // An opaque rectangle takes the place of the band behind the text, whatever the background mode.
  // The DC's own clip is enough here because the shape filled is the rectangle itself.
  if (rect && (options & ETO_OPAQUE)) {
    Ink ink;
    ink.color = dc.pixel(dc.s.bkColor);
    Painter painter(dc.trackedPixels(), dc.clip(), ink);
    paintRegion(Region(*rect), painter);
  } else if (dc.s.bkMode == OPAQUE && n > 0) {
    fillBand(dc, clip, d, origin, width, -f.tm.tmAscent, f.tm.tmDescent, dc.pixel(dc.s.bkColor));
  }
  // Comes after the background, so that an empty string with ETO_OPAQUE still fills its rectangle.
  if (n == 0) return 0;
  const uint32_t pixel = dc.pixel(dc.s.textColor);
  // This can be null even though `f` is valid, as dcFont falls back to the system font; then there
  // is no underline or strike-out.
  const Font *font = fonts().get(dc.s.font);
  const Bitmap *bm = dc.bitmap();
  // On a bitmap of any depth but 32 bits the glyphs get hard edges regardless of font quality and
  // system setting.
  const bool aliased = (bm && bm->bpp != 32) || !smoothed(font);
  drawGlyphs(dc, f, clip, d, origin, s, adv, pixel, aliased);
  // underlinePos counts upwards from the baseline, hence the sign change, and the line is centred
  // on it: position -2 and size 2 fill from 1 to 3 pixels below.
  if (font && font->lf.lfUnderline)
    fillBand(dc, clip, d, origin, width, -f.underlinePos - f.underlineSize / 2, -f.underlinePos + f.underlineSize / 2,
             pixel);
  // strikePos also counts upwards, but marks the top edge: position 5 and size 1 fill from 5 to 4
  // pixels above the baseline.
  if (font && font->lf.lfStrikeOut)
    fillBand(dc, clip, d, origin, width, -f.strikePos, -f.strikePos + f.strikeSize, pixel);
  return width;
}

// Converts lengths, not coordinates: the sign of the scale is dropped so that widths stay positive
// on a mirrored axis. At a scale of 2, 15 pixels are 7.5 units, rounded to 8.
LONG toLogicalX(const Dc &dc, double v) { return clampedInt(v / std::fabs(dc.scaleX())); }
LONG toLogicalY(const Dc &dc, double v) { return clampedInt(v / std::fabs(dc.scaleY())); }

const unsigned char *bytes(LPCSTR s) { return reinterpret_cast<const unsigned char *>(s); }

// The FALSE also serves as the 0 that the functions returning int, LONG or DWORD give on failure.
BOOL badParameter() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

// Moves the current position of a TA_UPDATECP run `width` device pixels along the baseline from `ref`.
void advanceCp(Dc &dc, const FontFace &f, POINT ref, int width) {
  // Left-aligned text moves the position forward by the width, right-aligned text moves it back,
  // and centred text leaves it where it was.
  const UINT h = dc.s.textAlign & TA_CENTER;
  const Direction d(f.escapement);
  const double move = h == TA_LEFT ? width : h == TA_RIGHT ? -width : 0;
  const PointF end = dc.toLogical(ref.x + move * d.c, ref.y - move * d.s);
  dc.s.cp = POINT{static_cast<LONG>(std::lround(end.x)), static_cast<LONG>(std::lround(end.y))};
}

// Text on a recording DC: recorded with the advance of every character in logical units (character spacing
// included), so playback places each glyph where this DC measured it.
BOOL recordText(Dc &dc, int x, int y, UINT options, const RECT *rect, LPCSTR s, UINT n, const INT *dx) {
  auto f = dcFont(dc);
  if (!f) return FALSE;
  std::vector<INT> adv(n);
  const double extra = dc.s.charExtra * std::fabs(dc.scaleX());
  double device = 0;
  LONG logical = 0;
  for (UINT i = 0; i < n; ++i) {
    // Caller spacing is already in logical units and is recorded unchanged.
    if (dx) {
      adv[i] = dx[i];
      continue;
    }
    // Each advance is the difference of two rounded positions, so rounding errors do not add up.
    // At a scale of 2, three advances of 5 pixels end at 2.5, 5 and 7.5 units, rounded to 3, 5 and
    // 8, and are recorded as 3, 2 and 3; rounding each alone would give 9 in total.
    device += f->advance[static_cast<unsigned char>(s[i])] + extra;
    const LONG next = toLogicalX(dc, device);
    adv[i] = next - logical;
    logical = next;
  }
  // With TA_UPDATECP the text starts at the current position and `x` and `y` are ignored.
  const bool updateCp = dc.s.textAlign & TA_UPDATECP;
  const POINT at = updateCp ? dc.s.cp : POINT{x, y};
  // Recorded before the position moves, so a failure leaves the current position as it was.
  if (!dc.recorder->text(dc, at, options, rect, std::string_view(s ? s : "", n), adv.data())) return FALSE;
  if (updateCp) {
    LONG total = 0;
    for (INT a : adv) total += a;
    advanceCp(dc, *f, dc.toDevicePoint(at.x, at.y), static_cast<int>(std::lround(total * std::fabs(dc.scaleX()))));
  }
  return TRUE;
}

// Shared by the text output calls. A recording DC takes the text in logical units; for other DCs
// the reference point and rectangle are converted to device pixels and the run is drawn at once.
BOOL extTextOut(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCSTR s, UINT n, const INT *dx) {
  // A null string is accepted when `n` is 0, which lets a caller only fill a rectangle.
  if (n > 0 && !s) return badParameter();
  if (RecordingLock rec{hdc}) return recordText(*rec.dc, x, y, options, lprect, s, n, dx);
  DcLock dc(hdc, DcLock::Drawing);
  if (!dc) return FALSE;
  auto f = dcFont(*dc.dc);
  if (!f) return FALSE;
  const bool updateCp = dc->s.textAlign & TA_UPDATECP;
  const POINT ref = updateCp ? dc->toDevicePoint(dc->s.cp.x, dc->s.cp.y) : dc->toDevicePoint(x, y);
  RECT rect{};
  if (lprect) {
    const POINT a = dc->toDevicePoint(lprect->left, lprect->top), b = dc->toDevicePoint(lprect->right, lprect->bottom);
    // The mapping may flip an axis, so the corners are sorted again: with a vertical scale of -1
    // and no offset, 0 to 10 becomes -10 to 0.
    rect = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  const int width = textRun(*dc.dc, *f, PointF{double(ref.x), double(ref.y)}, dc->s.textAlign, bytes(s),
                            static_cast<int>(n), dx, options, lprect ? &rect : nullptr);
  if (updateCp) advanceCp(*dc.dc, *f, ref, width);
  return TRUE;
}

// Advances of a run with tabs expanded: positions are relative to the run start; tab stops are relative to
// `origin` pixels before it.
int tabbedWidth(const FontFace &f, const unsigned char *s, int n, int nStops, const INT *stops, int origin,
                std::vector<int> *adv) {
  const int defaultTab = 8 * f.tm.tmAveCharWidth;
  int x = 0;
  for (int i = 0; i < n; ++i) {
    int step = f.advance[s[i]];
    if (s[i] == '\t') {
      const int pos = x + origin;
      int next = 0;
      // No stop or a single one means evenly spaced stops; a single stop that is not positive
      // gives the default spacing. With an interval of 40, position 45 goes to 80, and so does
      // position 40, since a tab on a stop moves to the next.
      if (nStops <= 1) {
        const int interval = nStops == 1 && stops[0] > 0 ? stops[0] : defaultTab;
        next = (pos / interval + 1) * interval;
      } else {
        // Among several stops the first one in list order beyond the position wins, so the list
        // should ascend. With stops 50 and 120, position 60 goes to 120; past the last stop the
        // default spacing applies, so with a default of 48 position 130 goes to 144.
        next = (pos / defaultTab + 1) * defaultTab;
        for (int k = 0; k < nStops; ++k)
          if (stops[k] > pos) {
            next = stops[k];
            break;
          }
      }
      step = next - pos;
    }
    // Callers that only measure pass no vector.
    if (adv) adv->push_back(step);
    x += step;
  }
  return x;
}

}  // namespace

extern "C" {

// Only stores a copy of the description; no face is looked up until dcFont first needs one, so an
// unknown face name does not fail here.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA *lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<GdiMutex> lock(gdiMutex());
  auto f = std::make_unique<Font>();
  f->lf = *lf;
  HFONT h = fonts().add<HFONT>(std::move(f));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure starts zeroed and the last byte is never written, so a long name is cut but
  // still terminated. Without a name the field stays empty.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// Reports the name of the realized face, which need not be the one requested. Lengths include the
// terminator, and a null buffer asks for the size needed.
int WINAPI GetTextFaceA(HDC hdc, int size, LPSTR out) {
  DcLock dc(hdc);
  if (!dc) return 0;
  auto f = dcFont(*dc.dc);
  if (!f) return 0;
  const int full = static_cast<int>(f->faceName.size()) + 1;
  if (!out) return full;
  if (size <= 0) return badParameter();
  // With a buffer of 5, a five-letter name is cut to four letters plus the terminator, and 5 is
  // returned.
  const int n = std::min(size - 1, full - 1);
  std::memcpy(out, f->faceName.data(), n);
  out[n] = '\0';
  return n + 1;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  if (!tm) return badParameter();
  DcLock dc(hdc);
  if (!dc) return FALSE;
  auto f = dcFont(*dc.dc);
  if (!f) return FALSE;
  *tm = f->tm;
  // The face's metrics are in device pixels at the DC's scale, so heights and widths are turned
  // back into logical units, each by its own axis.
  if (dc->scaled()) {
    const Dc &d = *dc.dc;
    for (LONG *v : {&tm->tmHeight, &tm->tmAscent, &tm->tmDescent, &tm->tmInternalLeading, &tm->tmExternalLeading})
      *v = toLogicalY(d, *v);
    for (LONG *v : {&tm->tmAveCharWidth, &tm->tmMaxCharWidth}) *v = toLogicalX(d, *v);
  }
  return TRUE;
}

// Adds up device advances and converts each running total, so `dx` receives the distance from the
// start to the end of each character, not single widths. The size covers the whole string whatever
// `maxExtent` is.
BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR s, int n, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  if (n < 0 || (n > 0 && !s) || !size) return badParameter();
  DcLock dc(hdc);
  if (!dc) return FALSE;
  auto f = dcFont(*dc.dc);
  if (!f) return FALSE;
  const std::vector<int> adv = advances(*dc.dc, *f, bytes(s), n, nullptr);
  long long total = 0;
  int fitted = 0;
  for (int i = 0; i < n; ++i) {
    total += adv[i];
    const LONG logical = toLogicalX(*dc.dc, static_cast<double>(total));
    if (dx) dx[i] = logical;
    // Counts only while every earlier character fitted: with ends at 7, 14 and 21 and a limit of
    // 15, the result is 2.
    if (logical <= maxExtent && fitted == i) fitted = i + 1;
  }
  if (fit) *fit = fitted;
  size->cx = toLogicalX(*dc.dc, static_cast<double>(total));
  size->cy = toLogicalY(*dc.dc, f->tm.tmHeight);
  return TRUE;
}

// The limit of 0 has no effect, because no fit count is asked for.
BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR s, int n, LPSIZE size) {
  return GetTextExtentExPointA(hdc, s, n, 0, nullptr, nullptr, size);
}

BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR s, int n, LPSIZE size) {
  return GetTextExtentExPointA(hdc, s, n, 0, nullptr, nullptr, size);
}

BOOL WINAPI GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT out) {
  if (!out || first > last || last > 255) return badParameter();
  DcLock dc(hdc);
  if (!dc) return FALSE;
  auto f = dcFont(*dc.dc);
  if (!f) return FALSE;
  // These are the font's own widths; the DC's character spacing is not included.
  for (UINT c = first; c <= last; ++c) out[c - first] = toLogicalX(*dc.dc, f->advance[c]);
  return TRUE;
}

BOOL WINAPI GetCharWidthA(HDC hdc, UINT first, UINT last, LPINT out) { return GetCharWidth32A(hdc, first, last, out); }

// A and C may be negative where a glyph reaches outside its cell; only B is stored unsigned.
BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT first, UINT last, LPABC out) {
  if (!out || first > last || last > 255) return badParameter();
  DcLock dc(hdc);
  if (!dc) return FALSE;
  auto f = dcFont(*dc.dc);
  if (!f) return FALSE;
  for (UINT c = first; c <= last; ++c) {
    const ABC &a = f->abc[c];
    out[c - first] =
        ABC{toLogicalX(*dc.dc, a.abcA), static_cast<UINT>(toLogicalX(*dc.dc, a.abcB)), toLogicalX(*dc.dc, a.abcC)};
  }
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR s, int n) {
  // Checked before the cast, which would turn -1 into a length of over four billion.
  if (n < 0) return badParameter();
  return extTextOut(hdc, x, y, 0, nullptr, s, static_cast<UINT>(n), nullptr);
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT *rect, LPCSTR s, UINT n, const INT *dx) {
  // Both flags refer to the rectangle and mean nothing without one; other option bits are kept.
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect) options &= ~(ETO_OPAQUE | ETO_CLIPPED);
  return extTextOut(hdc, x, y, options, rect, s, n, dx);
}

DWORD WINAPI GetTabbedTextExtentA(HDC hdc, LPCSTR s, int n, int nStops, const INT *stops) {
  if (n < 0 || (n > 0 && !s) || nStops < 0 || (nStops > 0 && !stops)) return badParameter();
  DcLock dc(hdc);
  if (!dc) return 0;
  auto f = dcFont(*dc.dc);
  if (!f) return 0;
  const int w = tabbedWidth(*f, bytes(s), n, nStops, stops, 0, nullptr);
  // The width goes into the low word and the height into the high word, each cut to 16 bits: 100
  // by 16 gives 0x00100064.
  return static_cast<DWORD>(MAKELONG(toLogicalX(*dc.dc, w), toLogicalY(*dc.dc, f->tm.tmHeight)));
}

LONG WINAPI TabbedTextOutA(HDC hdc, int x, int y, LPCSTR s, int n, int nStops, const INT *stops, int tabOrigin) {
  if (n < 0 || (n > 0 && !s) || nStops < 0 || (nStops > 0 && !stops)) return badParameter();
  std::vector<int> adv;
  int width, height;
  {
    // The lock covers only the measuring and is released at the end of this block; extTextOut
    // takes its own.
    DcLock dc(hdc);
    if (!dc) return 0;
    auto f = dcFont(*dc.dc);
    if (!f) return 0;
    // The tab origin is passed as a distance before the run: with `x` 30 and `tabOrigin` 10 the
    // run starts at position 20, so a leading tab to a stop at 40 is 20 wide.
    width = tabbedWidth(*f, bytes(s), n, nStops, stops, x - tabOrigin, &adv);
    height = f->tm.tmHeight;
  }
  // A tab is a gap, never a glyph.
  std::string shown(s, static_cast<size_t>(n));
  // Replaced one for one, so every character keeps its place in `adv` and the space carries the
  // width of the tab.
  std::replace(shown.begin(), shown.end(), '\t', ' ');
  if (!extTextOut(hdc, x, y, 0, nullptr, shown.data(), static_cast<UINT>(n), adv.data())) return 0;
  return MAKELONG(width, height);
}

// Calls back once per family when no name is given, or for four styles of the named family. The DC
// is only checked for validity; faces are realized at a scale of 1. Returns the last callback's
// value, or 1 if nothing matched.
int WINAPI EnumFontFamiliesExA(HDC hdc, LPLOGFONTA request, FONTENUMPROCA proc, LPARAM param, DWORD) {
  if (!request || !proc) return badParameter();
  {
    DcLock dc(hdc);
    if (!dc) return 0;
  }
  // A name may fill the whole field without a terminator, so the length is bounded.
  const std::string wanted(request->lfFaceName, strnlen(request->lfFaceName, LF_FACESIZE));
  int result = 1;
  for (const std::string &name : fontFamilies()) {
    if (!wanted.empty() && strcasecmp(wanted.c_str(), name.c_str()) != 0) continue;
    ENUMLOGFONTEXA elf{};
    std::strncpy(elf.elfLogFont.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    elf.elfLogFont.lfHeight = -16;
    elf.elfLogFont.lfWeight = FW_NORMAL;
    std::shared_ptr<const FontFace> f;
    {
      // Held only while the face is realized and released before the callback runs, since a
      // callback may well call GDI functions itself.
      std::lock_guard<GdiMutex> lock(gdiMutex());
      f = realizeFont(elf.elfLogFont, 1.0);
    }
    if (!f) continue;
    const BYTE charset = f->tm.tmCharSet;
    if (request->lfCharSet != DEFAULT_CHARSET && request->lfCharSet != charset) continue;
    const char *styles[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    // The style number is a pair of bits, 1 for bold and 2 for italic, so 3 is both; it also
    // indexes the names above.
    for (int style = 0; style < (wanted.empty() ? 1 : 4); ++style) {
      elf.elfLogFont.lfHeight = f->tm.tmHeight;
      elf.elfLogFont.lfWeight = style & 1 ? FW_BOLD : FW_NORMAL;
      elf.elfLogFont.lfItalic = style & 2 ? 1 : 0;
      elf.elfLogFont.lfCharSet = charset;
      elf.elfLogFont.lfOutPrecision = OUT_STROKE_PRECIS;
      elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
      elf.elfLogFont.lfQuality = DRAFT_QUALITY;
      // TMPF_FIXED_PITCH works against its name: when set, it marks a variable-pitch font.
      elf.elfLogFont.lfPitchAndFamily =
          static_cast<BYTE>(((f->tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH) |
                            (f->tm.tmPitchAndFamily & 0xF0));
      std::snprintf(reinterpret_cast<char *>(elf.elfFullName), LF_FULLFACESIZE, "%s%s%s", name.c_str(),
                    style ? " " : "", style ? styles[style] : "");
      std::strncpy(reinterpret_cast<char *>(elf.elfStyle), styles[style], LF_FACESIZE - 1);
      std::strncpy(reinterpret_cast<char *>(elf.elfScript), charset == SYMBOL_CHARSET ? "Symbol" : "Western",
                   LF_FACESIZE - 1);
      NEWTEXTMETRICEXA ntm{};
      // The extended metrics begin with the same fields as TEXTMETRICA, so the callback can read
      // them through that type. All styles share the metrics of the normal face; weight and italic
      // are then overwritten for each.
      std::memcpy(&ntm.ntmTm, &f->tm, sizeof(TEXTMETRICA));
      ntm.ntmTm.tmWeight = elf.elfLogFont.lfWeight;
      ntm.ntmTm.tmItalic = elf.elfLogFont.lfItalic ? 0xFF : 0;
      ntm.ntmTm.ntmFlags = (style & 1 ? NTM_BOLD : 0) | (style & 2 ? NTM_ITALIC : 0) | (style ? 0 : NTM_REGULAR);
      ntm.ntmTm.ntmSizeEM = 2048;
      ntm.ntmTm.ntmCellHeight = static_cast<UINT>(f->tm.tmHeight);
      ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(f->tm.tmAveCharWidth);
      // Bit 31 marks a symbol font and bit 0 the Latin 1 code page.
      ntm.ntmFontSig.fsCsb[0] = charset == SYMBOL_CHARSET ? 0x80000000u : 1u;
      result = proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICA *>(&ntm), TRUETYPE_FONTTYPE, param);
      // A callback returning 0 ends the whole enumeration, not just the current family.
      if (!result) return 0;
    }
  }
  return result;
}

}  // extern "C"
