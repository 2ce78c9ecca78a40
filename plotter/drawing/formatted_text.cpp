/*
 * Measures and draws text with nested style groups at the angle of its font. Plain horizontal text
 * takes a short path of direct GDI calls; the rest goes to a layout object that splits it at CR LF
 * and walks each line up to twice, first to measure it, then to draw it from a start shifted by
 * the alignment. Both walks share the stack of levels and the tracked position, so a change to how
 * one advances must hold for the other. The tracked position serves tabs and link areas, while the
 * text itself follows the current position of the DC.
 */
#include "drawing/formatted_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "documents/document_table.h"
#include "drawing/line_state.h"
#include "drawing/plot_symbols.h"
#include "drawing/text_markup.h"
#include "support/device_coordinates.h"
#include "support/output_kind.h"

inline namespace kv_drawing {

namespace {

constexpr int kRadicalGlyph = 0xD6;                 // the radical sign of the Symbol font
constexpr int kDotSymbol = kSymbolGlyphBase + 158;  // a small round dot of Wingdings
constexpr COLORREF kLinkColour = 0x008000;

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2.
int Trunc(double v) { return static_cast<int>(v); }

// Twice a font size, limited to what a LONG holds: double-size groups may nest ten deep.
LONG Doubled(LONG v) { return static_cast<LONG>(std::clamp<int64_t>(2 * int64_t{v}, INT32_MIN, INT32_MAX)); }

// One nesting level: the base level 0 and the groups 1..10.
struct Level {
  int Code = kNoStyle;
  LOGFONTA Font{};
  // The level owns this font: CloseGroup or EndLevels deletes it, once another font is selected in
  // its place.
  HFONT Handle = nullptr;
  COLORREF Colour = 0;
  int Dx = 0, Dy = 0;  // pen offset of the group, device units
  TEXTMETRICA Metrics{};
  POINT GroupStart{};  // current position when an overline, dot or radical group started
  int LinkEntry = 0;   // link table entry whose area this group records; 0 none
};

// The work of one call: the prepared text, the levels and the positions.
class TextLayout {
 public:
  // The angle comes from the base font's orientation, in tenths of a degree. The base metrics are
  // read on the reference DC, since all measuring happens there.
  TextLayout(DrawContext &context, HDC hdc, HDC refDc, HFONT font, COLORREF colour, int tabWidth, int draw, SIZE &size)
      : context_(context), hdc_(hdc), ref_(refDc), base_(font), colour_(colour), draw_(draw), size_(size) {
    GetObjectA(font, sizeof baseFont_, &baseFont_);
    SetAngle(static_cast<unsigned>(baseFont_.lfOrientation));
    SelectObject(ref_, base_);
    GetTextMetricsA(ref_, &base0_);
    tab_ = tabWidth != 0 ? tabWidth : 8 * base0_.tmAveCharWidth;
    // Tab takes remainders by this width, so it must not be 0.
    if (tab_ < 1) tab_ = 1;
  }

  void Run(const PreparedText &text, int x, int y, int hAlign, int vAlign, bool recordLinks);

 private:
  // The four right angles get exact values because a computed cosine of 90 degrees is a tiny
  // non-zero number, and truncation could then lose a whole unit.
  void SetAngle(unsigned angle) {
    angle_ = static_cast<int>(angle);
    switch (angle) {
      case 0: cos_ = 1, sin_ = 0; break;
      case 900: cos_ = 0, sin_ = 1; break;
      case 1800: cos_ = -1, sin_ = 0; break;
      case 2700: cos_ = 0, sin_ = -1; break;
      default: cos_ = std::cos(angle_ * M_PI / 1800), sin_ = std::sin(angle_ * M_PI / 1800);
    }
  }
  // Both passes of one line from text[begin, end).
  void Line(const PreparedText &text, int begin, int end, int x0, int y0, int hAlign, int vAlign);
  // (x0, y0) is the line's anchor, from which tabs count; (sx, sy) is where the baseline starts
  // after alignment.
  void Pass(const PreparedText &text, int begin, int end, int x0, int y0, int sx, int sy, bool placing);
  void OpenGroup(const GroupOpening &g, int offset, bool placing);
  void CloseGroup(bool placing);
  void TextRun(const char *run, int n, bool placing, bool firstOfGroup);
  void Tab(int x0, int y0, bool placing);
  void Radical(bool placing);
  void Decorate(const Level &group);
  void DrawBar(POINT from, POINT to);
  void DrawDots(const Level &group, POINT e);
  // Every DC in use gets the same font: one measures, one draws, one follows the position. A font
  // must be out of all of them before it is deleted.
  void SelectFont(HFONT font) {
    SelectObject(ref_, font);
    if (hdc_ != ref_) SelectObject(hdc_, font);
    if (track_ != nullptr) SelectObject(track_, font);
  }
  // Moves only the DCs. The tracked x_ and y_ stay, which lets a group shift its text off the
  // baseline without disturbing tabs.
  void MoveTo(int x, int y) {
    MoveToEx(hdc_, x, y, nullptr);
    if (track_ != nullptr) MoveToEx(track_, x, y, nullptr);
  }
  // Reads the position by moving to (0, 0), which hands back the old point, and then moving back
  // there.
  POINT Current() {
    HDC dc = track_ != nullptr ? track_ : hdc_;
    POINT old{};
    MoveToEx(dc, 0, 0, &old);
    MoveToEx(dc, old.x, old.y, nullptr);
    return old;
  }
  void MoveBy(int dx, int dy) {
    const POINT p = Current();
    MoveTo(p.x + dx, p.y + dy);
  }
  // Device y grows downward, so text at a positive angle climbs by subtracting the sine. At 450 a
  // run of 10 from (0, 0) leads to (7, -7), each part cut toward zero.
  void Advance(int w) {
    x_ = Trunc(x_ + w * cos_);
    y_ = Trunc(y_ - w * sin_);
  }
  // lineWidth_ starts again with every pass, while size_.cx gathers the line's width until Run
  // folds it into the widest.
  void Measure(int w, int h) {
    lineWidth_ += w;
    size_.cx += w;
    size_.cy = std::max<LONG>(size_.cy, h);
  }
  HFONT Create(const LOGFONTA &lf) { return CreateFontIndirectA(&lf); }
  void EndLevels();

  DrawContext &context_;
  HDC hdc_, ref_;
  // Exists only while a metafile is drawn; otherwise null, and hdc_ itself is asked for the
  // position.
  HDC track_ = nullptr;
  HBITMAP trackBitmap_ = nullptr;
  HGDIOBJ trackOldBitmap_ = nullptr;
  HFONT base_;
  LOGFONTA baseFont_{};
  TEXTMETRICA base0_{};
  COLORREF colour_;
  int draw_;
  SIZE &size_;
  int tab_ = 1;
  int angle_ = 0;
  double cos_ = 1, sin_ = 0;
  Level levels_[kMaxTextGroups + 1];
  int level_ = 0;
  int overflow_ = 0;   // groups opened beyond the tenth level, which change nothing
  int x_ = 0, y_ = 0;  // tracked pen position
  int lineWidth_ = 0;
  POINT radicalStart_{};
  // Made at the first decorated group of a drawing pass, shared by the later ones and deleted at
  // the end of Run.
  HPEN pen_ = nullptr;
  bool recordLinks_ = false;
  // Points at the caller's prepared text, so it is good only during Run.
  const PreparedText *links_ = nullptr;
};

void TextLayout::Run(const PreparedText &text, int x, int y, int hAlign, int vAlign, bool recordLinks) {
  recordLinks_ = recordLinks;
  links_ = &text;
  // With TA_UPDATECP, TextOutA ignores the coordinates it is given, starts at the current position
  // and leaves it at the end of the run.
  SetTextAlign(hdc_, TA_BASELINE | TA_UPDATECP);
  size_ = {0, 0};
  if (context_.device.Metafile()) {
    // The current position of a metafile DC cannot be read: a memory DC follows every move and run.
    track_ = CreateCompatibleDC(ref_);
    trackBitmap_ = CreateCompatibleBitmap(ref_, 1, 1);
    if (track_ != nullptr && trackBitmap_ != nullptr) trackOldBitmap_ = SelectObject(track_, trackBitmap_);
    if (track_ != nullptr) {
      SelectObject(track_, base_);
      SetTextAlign(track_, TA_BASELINE | TA_UPDATECP);
    }
  }
  int widest = 0;
  int x0 = x, y0 = y;
  // The distance between baselines; at 450 it is the ascent alone.
  const int step = angle_ == 450 ? base0_.tmAscent : base0_.tmHeight + base0_.tmExternalLeading;
  for (int begin = 0; begin < text.Length;) {
    const char *crlf = std::strstr(text.Text + begin, "\r\n");
    const int end = crlf != nullptr ? static_cast<int>(crlf - text.Text) : text.Length;
    Line(text, begin, end, x0, y0, hAlign, vAlign);
    // Skips the CR LF. One at the very end of the text starts no further line.
    begin = end + 2;
    if (crlf == nullptr || begin >= text.Length) break;
    // Lines follow each other at right angles to the baseline: a step of 20 moves down 20 at angle
    // 0 and right 20 at 900.
    x0 = Trunc(x0 + step * sin_);
    y0 = Trunc(y0 + step * cos_);
    size_.cy += base0_.tmHeight + base0_.tmExternalLeading;
    widest = std::max<int>(widest, size_.cx);
    size_.cx = 0;
  }
  // The last line is not folded in by the loop, so it is compared here.
  size_.cx = std::max<LONG>(size_.cx, widest);
  SetTextAlign(hdc_, 0);
  if (track_ != nullptr) {
    // The bitmap has to leave the memory DC before either is deleted.
    if (trackOldBitmap_ != nullptr) SelectObject(track_, trackOldBitmap_);
    DeleteDC(track_);
  }
  if (trackBitmap_ != nullptr) DeleteObject(trackBitmap_);
  if (pen_ != nullptr) {
    SelectObject(hdc_, GetStockObject(BLACK_PEN));
    DeleteObject(pen_);
  }
}

// Settles the baseline's start from the vertical anchor, measures, then moves the start back along
// the text by the measured width and draws.
void TextLayout::Line(const PreparedText &text, int begin, int end, int x0, int y0, int hAlign, int vAlign) {
  int sx = x0, sy = y0;
  if (vAlign == kAlignTop) {
    // The baseline lies one ascent below a top anchor: with an ascent of 12, y 100 becomes 112 at
    // angle 0, and at 900 x grows by 12 instead.
    sx = Trunc(sx + base0_.tmAscent * sin_);
    sy = Trunc(sy + base0_.tmAscent * cos_);
  } else if (vAlign == kAlignBottom) {
    sx = Trunc(sx - base0_.tmDescent * sin_);
    sy = Trunc(sy - base0_.tmDescent * cos_);
  }
  // Measuring comes first because the horizontal alignment below needs the line's width.
  Pass(text, begin, end, x0, y0, sx, sy, false);
  if (draw_ == 0) return;  // the placing pass only draws and records links
  const int w = lineWidth_;
  if (hAlign == kAlignMiddle) {
    sx = Trunc(sx - w * cos_ / 2);
    sy = Trunc(sy + w * sin_ / 2);
  } else if (hAlign == kAlignEnd) {
    sx = Trunc(sx - w * cos_);
    sy = Trunc(sy + w * sin_);
  }
  Pass(text, begin, end, x0, y0, sx, sy, true);
}

// Walks one line as group openings, closings, tabs and plain runs between them. Each call starts
// from a fresh stack, so styles left open on one line do not reach the next.
void TextLayout::Pass(const PreparedText &text, int begin, int end, int x0, int y0, int sx, int sy, bool placing) {
  level_ = 0;
  overflow_ = 0;
  x_ = sx, y_ = sy;
  lineWidth_ = 0;
  MoveTo(sx, sy);
  Level &l0 = levels_[0];
  l0 = Level{};
  l0.Font = baseFont_;
  l0.Colour = colour_;
  // Level 0 gets its own copy of the base font, so that EndLevels can delete every level alike and
  // the caller's font survives.
  l0.Handle = Create(l0.Font);
  SelectFont(l0.Handle);
  GetTextMetricsA(ref_, &l0.Metrics);
  const char *s = text.Text;
  bool firstOfGroup = false;
  for (int pos = begin; pos < end;) {
    // Only a brace followed by a backslash opens a group; a lone opening brace is printed as text.
    if (s[pos] == '{' && pos + 1 < end && s[pos + 1] == '\\') {
      const GroupOpening g = kv_ReadGroupOpening(s + pos + 2, end - pos - 2);
      OpenGroup(g, pos, placing);
      pos += 2 + g.Consumed;
      firstOfGroup = true;
      continue;
    }
    // A closing brace with no group open is printed as text.
    if (s[pos] == '}' && (level_ > 0 || overflow_ > 0)) {
      CloseGroup(placing);
      ++pos;
      firstOfGroup = false;
      continue;
    }
    if (s[pos] == '\t') {
      Tab(x0, y0, placing);
      ++pos;
      firstOfGroup = false;
      continue;
    }
    // The character at pos is none of the three that end a run, so stop always moves on and the
    // loop ends.
    int stop = pos;
    while (stop < end && s[stop] != '\t' && !(s[stop] == '{' && stop + 1 < end && s[stop + 1] == '\\') &&
           !(s[stop] == '}' && (level_ > 0 || overflow_ > 0)))
      ++stop;
    TextRun(s + pos, stop - pos, placing, firstOfGroup);
    firstOfGroup = false;
    pos = stop;
  }
  EndLevels();
}

// Groups still open end with the line, without their decorations.
void TextLayout::EndLevels() {
  // The caller's font goes in first, because the level fonts deleted below must not be selected.
  SelectFont(base_);
  for (int k = level_; k >= 0; --k) {
    if (levels_[k].Handle != nullptr) DeleteObject(levels_[k].Handle);
    levels_[k].Handle = nullptr;
  }
  level_ = 0;
}

// A group starts from the font and colour of the level around it, so nested styles add up. Its
// font is needed in both passes; its shift and link area only when placing.
void TextLayout::OpenGroup(const GroupOpening &g, int offset, bool placing) {
  if (level_ == kMaxTextGroups) {
    // Counted so that the closing braces of these groups are matched to them and not to the tenth
    // level.
    ++overflow_;
    return;
  }
  const Level &outer = levels_[level_];
  Level group;
  group.Code = g.Code;
  group.Font = outer.Font;
  group.Colour = outer.Colour;
  LOGFONTA &lf = group.Font;
  switch (g.Code) {
    case kSubscript:
    case kSuperscript:
      // A height of -16 becomes -12; the sign, which tells GDI how to read the height, is kept.
      lf.lfHeight = Trunc(lf.lfHeight * 0.75);
      lf.lfWidth = Trunc(lf.lfWidth * 0.75);
      break;
    case kSymbolFont:
      lf.lfCharSet = SYMBOL_CHARSET;
      std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
      std::strcpy(lf.lfFaceName, "Symbol");
      break;
    case kWingdings1:
    case kWingdings2:
    case kWingdings3: {
      static const char *const faces[] = {"Wingdings", "Wingdings 2", "Wingdings 3"};
      lf.lfCharSet = SYMBOL_CHARSET;
      lf.lfPitchAndFamily = VARIABLE_PITCH;
      std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
      // The three codes must stay consecutive and in the order of the names, as their difference
      // is the index.
      std::strcpy(lf.lfFaceName, faces[g.Code - kWingdings1]);
      break;
    }
    case kUnderline: lf.lfUnderline = 1; break;
    case kBold: lf.lfWeight = FW_BOLD; break;
    case kItalic: lf.lfItalic = 1; break;
    case kDoubleSize:
      lf.lfHeight = Doubled(lf.lfHeight);
      lf.lfWidth = Doubled(lf.lfWidth);
      break;
    case kHalfSize:
      lf.lfHeight /= 2;
      lf.lfWidth /= 2;
      break;
    case kColour:
      // A negative colour leaves that of the enclosing level.
      if (g.Colour >= 0) group.Colour = static_cast<COLORREF>(g.Colour);
      break;
    case kLinkGroup:
      lf.lfUnderline = 1;
      group.Colour = kLinkColour;
      break;
    default: break;
  }
  if (g.Code == kRadical || g.Code == kOverline || g.Code == kDotAccent || g.Code == kDoubleDotAccent) {
    if (pen_ == nullptr && placing && draw_) {
      // A fiftieth of an inch, but at least 2 units: 600 per inch gives 12, while 96 gives 1 and
      // is raised to 2.
      const int width = std::max(2, context_.device.metrics.PixelsPerInchX / 50);
      if (context_.device.kind == kOutputMetafile) {
        pen_ = CreatePen(PS_SOLID, width, colour_);
      } else {
        LOGBRUSH brush{BS_SOLID, colour_, 0};
        // Flat caps end the bar exactly at its end points instead of half a pen width beyond.
        pen_ = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, width, &brush, 0, nullptr);
      }
    }
  }
  // Comes before the new level is pushed, since the sign is set in the enclosing level's font and
  // advances the pen ahead of the group's text.
  if (g.Code == kRadical) Radical(placing);
  levels_[++level_] = group;
  Level &l = levels_[level_];
  l.Handle = Create(l.Font);
  SelectFont(l.Handle);
  GetTextMetricsA(ref_, &l.Metrics);
  // The shifts below are at right angles to the text and do not change its width, so measuring can
  // stop here.
  if (!placing) return;
  const Level &p = levels_[level_ - 1];
  const int aL = l.Metrics.tmAscent, aP = p.Metrics.tmAscent, hP = p.Metrics.tmHeight;
  switch (g.Code) {
    case kSubscript:
      // Down by a quarter of the subscript's own ascent: an ascent of 12 gives 3 at angle 0.
      l.Dx = kv_ClampedPlotCoordinate(aL * sin_ * 0.25), l.Dy = kv_ClampedPlotCoordinate(aL * cos_ * 0.25);
      break;
    case kSuperscript:
      // Upward when negative: a superscript ascent of 12 in a level with 16 gives 9 - 16 = -7,
      // raising the text by 7 at angle 0.
      l.Dx = kv_ClampedPlotCoordinate((0.75 * aL - aP) * sin_),
      l.Dy = kv_ClampedPlotCoordinate((0.75 * aL - aP) * cos_);
      break;
    case kDoubleSize:
      // Larger text sinks by a quarter of the enclosing height and smaller text rises by as much:
      // 5 for a height of 20.
      l.Dx = kv_ClampedPlotCoordinate(hP * sin_ * 0.25), l.Dy = kv_ClampedPlotCoordinate(hP * cos_ * 0.25);
      break;
    case kHalfSize:
      l.Dx = -kv_ClampedPlotCoordinate(hP * sin_ * 0.25), l.Dy = -kv_ClampedPlotCoordinate(hP * cos_ * 0.25);
      break;
    default: break;
  }
  // Moves the DC position only; CloseGroup takes the same amounts back.
  MoveBy(l.Dx, l.Dy);
  if (g.Code == kOverline || g.Code == kDotAccent || g.Code == kDoubleDotAccent) l.GroupStart = Current();
  if (g.Code == kLinkGroup && recordLinks_) {
    // Only groups made from "[run=" record an area, each with its own target.
    DrawResult &result = context_.result;
    for (int k = 0; k < links_->LinkCount; ++k) {
      // A link belongs to this group when its offset is that of the group's opening brace. Once
      // the table is full, further links are drawn but not recorded.
      if (links_->Links[k].Offset != offset || result.Drawn.LinkCount >= kMaxLinkTargets) continue;
      // The count rises first, so entries begin at 1 and LinkEntry 0 can mean none.
      LinkTarget &entry = result.Drawn.LinkTargets[++result.Drawn.LinkCount];
      std::memset(entry.Target, 0, sizeof entry.Target);
      // The field was zeroed and one byte is held back, so a target cut short still ends in a NUL.
      std::strncpy(entry.Target, links_->Links[k].Target, sizeof entry.Target - 1);
      // The area starts with no extent, at the ascent side of the text; CloseGroup sets the two
      // sides known only at the end.
      if (angle_ == 900)
        entry.Rect = {x_ - base0_.tmAscent, y_, x_ - base0_.tmAscent, y_};
      else
        entry.Rect = {x_, y_ - base0_.tmAscent, x_, y_ - base0_.tmAscent};
      l.LinkEntry = result.Drawn.LinkCount;
    }
  }
}

// Brings back the enclosing level's font, and when placing finishes the decoration, undoes the
// shift and completes the link area.
void TextLayout::CloseGroup(bool placing) {
  // Groups beyond the limit are the innermost, so they close first.
  if (overflow_ > 0) {
    --overflow_;
    return;
  }
  Level group = levels_[level_];
  const Level &outer = levels_[level_ - 1];
  SelectFont(outer.Handle);
  DeleteObject(group.Handle);
  levels_[level_].Handle = nullptr;
  if (placing) {
    // Must precede the move back, as the decoration is placed from the DC position at the group's
    // end.
    if (draw_) Decorate(group);
    MoveBy(-group.Dx, -group.Dy);
    if (group.LinkEntry > 0) {
      RECT &r = context_.result.Drawn.LinkTargets[group.LinkEntry].Rect;
      // Text at 900 runs upward, so its end is the top of the area and the descent lies to the
      // right.
      if (angle_ == 900)
        r.right = x_ + base0_.tmDescent, r.top = y_;
      else
        r.right = x_, r.bottom = y_ + base0_.tmDescent;
    }
  }
  --level_;
}

void TextLayout::TextRun(const char *run, int n, bool placing, bool firstOfGroup) {
  if (n <= 0) return;
  const Level &l = levels_[level_];
  SIZE extent{};
  GetTextExtentPointA(ref_, run, n, &extent);
  int w = extent.cx;
  // Widens the first run of a bold group by a twentieth, 200 to 210, in both passes, so the
  // alignment and the tracked position agree.
  if (firstOfGroup && l.Font.lfWeight >= FW_BOLD && context_.device.kind == kOutputEnhMetafile) w = w * 105 / 100;
  if (!placing) {
    Measure(w, extent.cy);
  } else if (draw_) {
    SetTextColor(hdc_, l.Colour);
    TextOutA(hdc_, 0, 0, run, n);
    // The same run in the memory DC moves its position along, which Current reads for a metafile.
    if (track_ != nullptr) TextOutA(track_, 0, 0, run, n);
  }
  Advance(w);
}

// Goes to the next multiple of the tab width from the line's anchor. With a width of 56 and the
// pen at 70, the step is 56 - 14 = 42, to 112; a pen exactly on a stop moves a full 56.
void TextLayout::Tab(int x0, int y0, bool placing) {
  int step;
  if (angle_ == 900) {
    step = tab_ - (y0 - y_) % tab_;
    y_ -= step;
  } else if (angle_ == 0) {
    step = tab_ - (x_ - x0) % tab_;
    x_ += step;
  } else {
    // Other angles step along the text's own direction.
    const int along = Trunc((x_ - x0) * cos_ - (y_ - y0) * sin_);
    step = tab_ - along % tab_;
    Advance(step);
  }
  if (!placing) {
    lineWidth_ += step;
    size_.cx += step;
    return;
  }
  // At 0 and 900 the coordinate across the text is taken from the DC, so a raised or lowered group
  // keeps its shift over the tab.
  const POINT p = Current();
  if (angle_ == 900)
    MoveTo(p.x, y_);
  else if (angle_ == 0)
    MoveTo(x_, p.y);
  else
    MoveTo(x_, y_);
}

// The square-root sign before a radical group, in a Symbol font half as tall again as the enclosing level's.
void TextLayout::Radical(bool placing) {
  const Level &l = levels_[level_];
  LOGFONTA lf = l.Font;
  lf.lfHeight = lf.lfHeight * 3 / 2;
  lf.lfWidth = lf.lfWidth * 3 / 2;
  lf.lfCharSet = SYMBOL_CHARSET;
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::strcpy(lf.lfFaceName, "Symbol");
  HFONT font = Create(lf);
  SelectFont(font);
  const char glyph = static_cast<char>(kRadicalGlyph);
  SIZE extent{};
  GetTextExtentPointA(ref_, &glyph, 1, &extent);
  const int g = extent.cx;
  if (!placing) {
    Measure(g, extent.cy);
  } else if (draw_) {
    // The sign is lowered by an eighth of the enclosing height for its output, then the shift is
    // undone.
    const int dx = kv_ClampedPlotCoordinate(l.Metrics.tmHeight * sin_ * 0.125),
              dy = kv_ClampedPlotCoordinate(l.Metrics.tmHeight * cos_ * 0.125);
    MoveBy(dx, dy);
    const POINT p = Current();
    // The far end of the sign, where Decorate starts the bar.
    radicalStart_ = {p.x + kv_ClampedPlotCoordinate(g * cos_), p.y - kv_ClampedPlotCoordinate(g * sin_)};
    SetTextColor(hdc_, l.Colour);
    TextOutA(hdc_, 0, 0, &glyph, 1);
    if (track_ != nullptr) TextOutA(track_, 0, 0, &glyph, 1);
    MoveBy(-dx, -dy);
  }
  Advance(g);
  SelectFont(l.Handle);
  DeleteObject(font);
}

void TextLayout::Decorate(const Level &group) {
  const POINT e = Current();
  const TEXTMETRICA &m = group.Metrics;
  // Turns a height above the baseline into a device offset: (0, -h) at angle 0, (-h, 0) at 900.
  auto offset = [&](int h) { return POINT{-kv_ClampedPlotCoordinate(h * sin_), -kv_ClampedPlotCoordinate(h * cos_)}; };
  switch (group.Code) {
    case kOverline: {
      const POINT o = offset(m.tmAscent - m.tmExternalLeading);
      DrawBar({group.GroupStart.x + o.x, group.GroupStart.y + o.y}, {e.x + o.x, e.y + o.y});
      break;
    }
    case kRadical: {
      // The sign's font is half as tall again, so the bar goes at one and a half times the ascent
      // less leading, minus 1: 17 for 12 with no leading.
      const POINT o = offset((m.tmAscent - m.tmExternalLeading) * 3 / 2 - 1);
      const POINT s{radicalStart_.x + o.x, radicalStart_.y + o.y};
      // The bar keeps the start's y at angle 0, or its x at 900, so it stays exactly straight.
      if (angle_ == 0)
        DrawBar(s, {e.x + o.x, s.y});
      else if (angle_ == 900)
        DrawBar(s, {s.x, e.y + o.y});
      break;
    }
    case kDotAccent:
    case kDoubleDotAccent: DrawDots(group, e); break;
    default: return;
  }
  // Drawing a decoration may move the DC position; the text after the group has to go on from its
  // end.
  MoveTo(e.x, e.y);
}

void TextLayout::DrawBar(POINT from, POINT to) {
  HGDIOBJ old = SelectObject(hdc_, pen_);
  if (context_.device.kind == kOutputMetafile) {
    MoveToEx(hdc_, from.x, from.y, nullptr);
    LineTo(hdc_, to.x, to.y);
  } else {
    // Off a metafile the line is stroked as a path with the geometric pen.
    BeginPath(hdc_);
    MoveToEx(hdc_, from.x, from.y, nullptr);
    LineTo(hdc_, to.x, to.y);
    EndPath(hdc_);
    StrokePath(hdc_);
  }
  SelectObject(hdc_, old);
}

// One dot stands over the middle of the group, two stand at its quarter points: from 0 to 40 they
// fall at 10 and 30. Both kinds are raised by the group's ascent.
void TextLayout::DrawDots(const Level &group, POINT e) {
  const POINT g = group.GroupStart;
  const POINT o{-kv_ClampedPlotCoordinate(group.Metrics.tmAscent * sin_),
                -kv_ClampedPlotCoordinate(group.Metrics.tmAscent * cos_)};
  POINT dots[2];
  int count = 1;
  if (group.Code == kDotAccent) {
    dots[0] = {(g.x + e.x) / 2 + o.x, (g.y + e.y) / 2 + o.y};
  } else {
    dots[0] = {(3 * g.x + e.x) / 4 + o.x, (3 * g.y + e.y) / 4 + o.y};
    dots[1] = {(g.x + 3 * e.x) / 4 + o.x, (g.y + 3 * e.y) / 4 + o.y};
    count = 2;
  }
  // The symbol drawing takes its code, size and colour from this shared state, which keeps these
  // values afterwards.
  LineState &lines = context_.lines;
  lines.symbolCode = kDotSymbol;
  lines.symbolSize = group.Metrics.tmHeight;
  lines.symbolColour = colour_;
  HBRUSH brush = CreateSolidBrush(colour_);
  HPEN pen = CreatePen(PS_SOLID, 1, colour_);
  SelectObject(hdc_, brush);
  SelectObject(hdc_, pen);
  if (ref_ != hdc_) SelectObject(ref_, brush), SelectObject(ref_, pen);
  SetTextColor(hdc_, colour_);
  kv_DrawPlotSymbol(context_, hdc_, ref_, dots, count, 0);
  // Stock objects replace the brush and pen in both DCs so that the two can be deleted.
  for (HDC dc : {hdc_, ref_}) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
  }
  DeleteObject(brush);
  DeleteObject(pen);
  // The rest of the line relies on this alignment, so it is set again after the symbol call.
  SetTextAlign(hdc_, TA_BASELINE | TA_UPDATECP);
  // The symbol left the stock font selected: the group's font comes back.
  SelectFont(levels_[level_].Handle);
}

// Tells whether the text has a group or a line break, which the short path cannot handle; tabs are
// tested apart.
bool HasCode(const PreparedText &t) {
  return std::strstr(t.Text, "{\\") != nullptr || std::strchr(t.Text, '\r') != nullptr;
}

}  // namespace

void kv_DrawFormattedText(DrawContext &context, HDC hdc, HDC refDc, const char *text, size_t textSize, HFONT font,
                          COLORREF colour, int x, int y, int hAlign, int vAlign, SIZE &size, int draw, int tabWidth) {
  PreparedText prepared;
  if (!kv_PrepareFormattedText(text, textSize, prepared)) return;
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  SetTextColor(hdc, colour);
  const bool hasTab = std::strchr(prepared.Text, '\t') != nullptr;
  // Tabbed text is measured on hdc in the short path, so with a separate reference DC it goes to
  // the layout, which measures there.
  if (!HasCode(prepared) && lf.lfOrientation == 0 && (hdc == refDc || !hasTab)) {
    SelectObject(refDc, font);
    SelectObject(hdc, font);
    // The anchor constants have the values of the GDI alignment flags, so their sum is a valid
    // setting: 6 + 8 is centred on the bottom.
    SetTextAlign(hdc, hAlign + vAlign);
    if (tabWidth != 0 && hasTab) {
      // A single tab stop given to GDI repeats at every multiple of its width.
      INT tabs = tabWidth;
      if (draw) TabbedTextOutA(hdc, x, y, prepared.Text, prepared.Length, 1, &tabs, x);
      const DWORD e = GetTabbedTextExtentA(hdc, prepared.Text, prepared.Length, 1, &tabs);
      // The extent comes packed, the width in the low word and the height in the high word.
      size = {static_cast<int16_t>(LOWORD(e)), static_cast<int16_t>(HIWORD(e))};
    } else {
      if (draw) TextOutA(hdc, x, y, prepared.Text, prepared.Length);
      GetTextExtentPointA(refDc, prepared.Text, prepared.Length, &size);
    }
    // Frees the caller's font from both DCs, so the caller can delete it.
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(hdc, gui);
    if (refDc != hdc) SelectObject(refDc, gui);
    return;
  }
  const bool recordLinks = context.document > 0 && draw > 0 && hdc == refDc;
  TextLayout layout(context, hdc, refDc, font, colour, tabWidth, draw, size);
  layout.Run(prepared, x, y, hAlign, vAlign, recordLinks);
}

}  // namespace kv_drawing
