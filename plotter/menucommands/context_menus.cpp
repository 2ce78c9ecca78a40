/*
 * Answers a right click in a document window with a pop-up menu chosen by what lies under the
 * pointer. The handler at the end activates the clicked document, runs hit tests in a fixed order
 * of priority and, for elements such as curves, notes and pictures, records the element's number
 * in shared state before a builder makes the menu from the document's current settings. A menu
 * command carries just an id, so the frame's commands rely on that record to find their element.
 * Menus built here are destroyed after use, while pop-ups borrowed from the frame's menu bar must
 * survive.
 */
#include "menucommands/context_menus.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "axes/calendar_steps.h"
#include "axes/number_format.h"
#include "axes/number_format_list.h"
#include "axes/scale_transforms.h"
#include "commands/active_document.h"
#include "menucommands/label_clipboard.h"
#include "axes/scale_types.h"
#include "documents/document_table.h"
#include "menucommands/context_commands.h"
#include "menucommands/label_commands.h"
#include "menucommands/note_commands.h"
#include "menucommands/plot_hits.h"
#include "mouse/mouse_state.h"
#include "pictures/placed_pictures.h"
#include "preferences/preference_values.h"
#include "framebase/frame_state.h"
#include "support/command_ids.h"
#include "support/help.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"
#include "text/note_chain.h"
#include "documents/scale_type_names.h"
#include "documents/label_flags.h"

inline namespace kv_menucommands {

namespace {

// Outlives the menu: the hit is stored here while the menu is built, and the command for the
// chosen item reads it afterwards through kv_ContextTarget.
constinit ContextTarget g_ContextTarget{};

}  // namespace

ContextTarget &kv_ContextTarget() { return g_ContextTarget; }

namespace {

// The pop-up of the frame's menu bar named `top` or, with `item`, the pop-up named `item` inside it; nullptr when
// the bar has none. The frame owns it: it is shown, never destroyed.
HMENU FramePopup(const char *top, const char *item) {
  HMENU menu = g_FrameWindow != nullptr ? GetMenu(g_FrameWindow) : nullptr;
  // Goes down one level per name, comparing the full item text, ampersands included, so the result
  // does not depend on the position of an item in the bar. A name that is not found turns menu
  // into nullptr, which ends the loop on the next pass and becomes the result; a null `item` ends
  // it with the pop-up of `top`.
  for (const char *name : {top, item}) {
    if (name == nullptr || menu == nullptr) break;
    HMENU found = nullptr;
    char text[64];
    for (int k = 0, count = GetMenuItemCount(menu); k < count && found == nullptr; ++k)
      if (GetMenuStringA(menu, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION) > 0 &&
          std::strcmp(text, name) == 0)
        found = GetSubMenu(menu, k);
    menu = found;
  }
  return menu;
}

// Used both to find the pop-up under Options and as the text of the item that borrows it, so it
// must match the menu bar's text exactly.
constexpr const char *kLogTicksText = "Log Scale &Tick Labels";
// The Options menu's pop-up of log tick labels, which the plot-area menu borrows.
HMENU LogTicksPopup() { return FramePopup("&Options", kLogTicksText); }

// A pop-up menu under construction.
class Menu {
 public:
  Menu() : menu_(CreatePopupMenu()) {}
  HMENU handle() const { return menu_; }
  Menu &Item(const std::string &text, UINT id, bool checked = false) {
    AppendMenuA(menu_, MF_STRING | (checked ? MF_CHECKED : 0u), id, text.c_str());
    return *this;
  }
  Menu &Separator() {
    AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
    return *this;
  }
  // The parent takes the sub-menu over: DestroyMenu on the parent destroys it as well. A pop-up
  // that belongs to someone else must therefore be removed again before the parent is destroyed.
  Menu &Sub(const char *text, const Menu &sub) {
    AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub.handle()), text);
    return *this;
  }

 private:
  // No destructor frees this handle. Copies of a Menu share it, which lets the builders return by
  // value and lets the handler keep using handle() after the temporary object is gone; whoever
  // takes the handle has to destroy it.
  HMENU menu_;
};

// The anchor is a bit set: 1 center, 2 right, 4 middle, 8 bottom, with left and top as the absence
// of their pair of bits. An anchor of 10 (2 + 8) thus checks Right and Bottom, and 0 checks Left
// and Top. The six items take consecutive ids from `first`, which callers must keep free.
Menu AnchorMenu(int anchor, UINT first) {
  Menu m;
  m.Item("Left", first, (anchor & 3) == 0).Item("Center", first + 1, (anchor & 1) != 0);
  m.Item("Right", first + 2, (anchor & 2) != 0).Separator();
  m.Item("Top", first + 3, (anchor & 12) == 0).Item("Middle", first + 4, (anchor & 4) != 0);
  m.Item("Bottom", first + 5, (anchor & 8) != 0);
  return m;
}

// Bit 0x20 of ImageFlags decides which of the two stacking items is offered, and bits 1 to 4 hold
// the anchor. With flags 0x34 the menu offers Bring to front, and (0x34 >> 1) & 15 = 10 checks
// Right and Bottom.
Menu PictureMenu(const PlacedImage &picture) {
  Menu m;
  m.Item("&Edit...", kPictureEdit).Item("&Delete", 4540);
  if ((picture.ImageFlags & 0x20) != 0)
    m.Item("Bring to &front", 4541);
  else
    m.Item("Send to &back", 4542);
  return m.Sub("Anchor point...", AnchorMenu((picture.ImageFlags >> 1) & 15, 4543));
}

std::string Trimmed(const char *text, size_t size) {
  // The scan is bounded by the field size, so a name that fills its field without a terminator is
  // still read correctly. Trailing blanks are dropped; a name of blanks gives an empty string.
  size_t n = strnlen(text, size);
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text, n);
}

// Reads g_ContextTarget.ContextCurve, so the handler must have stored the curve under the pointer
// before calling this. Contour maps leave early with font and side choices alone.
Menu LegendMenu(const PlotDocument &d) {
  Menu m;
  const int kind = d.DocumentKind;
  if (kv_KindTraits(kind).contourMap) {
    m.Item("&Font...", kLegendFont).Separator();
    const char *sides[] = {"Left", "Right", "Top", "Bottom"};
    for (int s = 0; s < 4; ++s) m.Item(sides[s], 4535 + s, d.LegendSide == s);
    return m;
  }
  const int f = d.LegendFlags, a = d.LegendAlignment;
  const double x = d.LegendLocation[0], y = d.LegendLocation[1];
  m.Item("F&rame", 4370, (f & 1) != 0).Item("&Opaque", 4371, (f & 2) != 0);
  // One-dimensional plots keep the legend's visibility in stat_drawlegend, where 0 means hidden;
  // the others use bit 4 of the legend flags, where a set bit means hidden.
  m.Item("&Hide Legend", 4372, kind == kKindOneD ? d.stat_drawlegend == 0 : (f & 4) != 0).Item("&Font...", kLegendFont);
  Menu anchor = AnchorMenu(a, 4379);
  anchor.Separator();
  // A snap item is checked when both the anchor and the location agree with that corner. Lower
  // Left, for example, needs anchor 8 (left, bottom) at location (0, 1), so y = 1 goes with the
  // bottom.
  anchor.Item("Snap to Upper Left", 4385, a == 0 && x == 0 && y == 0);
  anchor.Item("Snap to Lower Left", 4386, a == 8 && x == 0 && y == 1);
  anchor.Item("Snap to Upper Right", 4387, a == 2 && x == 1 && y == 0);
  anchor.Item("Snap to Lower Right", 4388, a == 10 && x == 1 && y == 1);
  m.Sub("Anchor point...", anchor);
  bool hidden = false;
  for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c) hidden = hidden || d.CurveHidden[c] != 0;
  // Remembers whether the curve items already have their separator, so that the conditional blocks
  // below add one at most.
  bool separated = false;
  if (hidden || g_ContextTarget.ContextCurve != 0) {
    m.Separator();
    separated = true;
  }
  if (hidden) m.Item("&View All Curves", IDM_UNHIDEALL);
  if (g_ContextTarget.ContextCurve != 0) {
    const std::string name = Trimmed(d.Legend[g_ContextTarget.ContextCurve], sizeof d.Legend[0]);
    m.Item("Hide " + name, 4378).Item("Hide all but " + name, 4375);
  }
  // The first curve cannot move up and the last cannot move down. With three curves, a click on
  // curve 3 offers Move Up alone, curve 2 offers both, and a legend click that hit no curve offers
  // neither.
  if (g_ContextTarget.ContextCurve >= 2) {
    if (!separated) m.Separator(), separated = true;
    m.Item("Move Up", IDM_CURVEUP);
  }
  if (g_ContextTarget.ContextCurve >= 1 && g_ContextTarget.ContextCurve < d.NumCurves) {
    if (!separated) m.Separator();
    m.Item("Move Down", IDM_CURVEDOWN);
  }
  return m;
}

Menu NoteMenu(const NoteRecord &note) {
  const int32_t f = note.Flags;
  Menu m;
  m.Item("&Edit...", kNoteEdit).Item("F&rame", kNoteFrame, (f & kNoteFramed) != 0);
  m.Item("&Opaque", kNoteOpaqueCommand, (f & kNoteOpaque) != 0)
      .Item("&Vertical", kNoteVerticalCommand, (f & kNoteVertical) != 0);
  m.Item("&Hide", kNoteHide, (f & kNoteHidden) != 0)
      .Item("&Button-activated", kNoteButtonActivated, (f & kNoteButton) != 0);
  // The note's anchor uses the same bits as AnchorMenu and is passed unshifted, unlike a
  // picture's.
  m.Item("&Font...", kNoteFont).Sub("Anchor point...", AnchorMenu(note.Anchor, kNoteAnchorLeft));
  return m;
}

Menu LabelMenu(const PointLabel &l) {
  Menu m;
  m.Item("&Edit...", kLabelEdit).Item("&Delete", kLabelDelete);
  m.Item("&Opaque", kLabelOpaque, (l.Flags & kLabelOpaqueBox) != 0)
      .Item("&Frame", kLabelFrame, (l.Flags & kLabelFramed) != 0);
  m.Item("&Mouse-activated", kLabelMouseActivated, (l.Flags & kLabelUnderMouse) != 0).Item("&Copy", kLabelCopy);
  return m;
}

// The custom axis label whose drawn text holds the pointer; 0 none.
int AxisLabelAt(const PlotDocument &d, POINT p) {
  // Labels are numbered from 1, which leaves 0 free for no hit. Where hit rectangles overlap, the
  // lowest number wins.
  for (int k = 1; k <= std::min(d.NumAxisTextLabels, kMaxAxisTextLabels); ++k)
    if (kv_InRect(d.Drawn.AxisLabelHitRects[k], p)) return k;
  return 0;
}

Menu AxisLabelMenu() {
  Menu orientation;
  orientation.Item("&Horizontal", kAxisLabelHorizontal).Item("&45 degrees", kAxisLabelHorizontal + 1);
  orientation.Item("&Vertical", kAxisLabelHorizontal + 2);
  Menu m;
  m.Item("&Edit...", kAxisLabelEdit).Item("&Delete", kAxisLabelDelete).Sub("&Orientation", orientation);
  return m;
}

Menu TextMenu(const PlotDocument &d, int k) {
  // Maps the layout text to its font slot: 1 uses slot 2, 2 to 4 use slot 3, 5 and 8 use slot 4, 7
  // uses slot 8, and 6 and 9 to 15 use slot 5. Text 7 therefore sends 4207 for editing and
  // IDM_FONTS + 8 for its font.
  const int slot = k == 1 ? 2 : k <= 4 ? 3 : (k == 5 || k == 8) ? 4 : k == 7 ? 8 : 5;
  Menu m;
  m.Item("&Edit Text...", 4200 + k).Item("&Font...", IDM_FONTS + slot);
  if (slot == 5 && d.ScaleType != kTriangleScale) m.Item("&Horizontal", 4189, d.HorzYAxis != 0);
  return m;
}

// The Set Limit value on a date axis: a whole day, or the calendar step nearest it that suits the tick interval.
double DateLimit(double v, double interval) {
  // The tests run from the coarsest step to the finest, so the first match is the right one. A
  // tick interval of 30 days rounds to a month, one of 12 to a half month, and one of 10 or less
  // keeps the whole day.
  const auto day = static_cast<int32_t>(std::round(v));
  if (interval > 180) return kv_RoundDateToYear(day);
  if (interval > 45) return kv_RoundDateToTwoMonths(day);
  if (interval > 20) return kv_RoundDateToMonth(day);
  if (interval > 10) return kv_RoundDateToHalfMonth(day);
  return day;
}

// The Set Limit value: two significant digits on logarithmic axes, a tenth of the tick interval on linear ones.
double RoundedLimit(double v, bool log, double interval) {
  if (log) {
    // Zero, negative and NaN values have no usable logarithm and are returned unchanged.
    if (!(v > 0)) return v;
    // The step is a tenth of the power of ten nearest to v on the log scale. For 234 it is 10 and
    // the result 230; 740 is nearer to 1000 than to 100 there, so its step is 100 and the result
    // 700.
    const double p = std::pow(10.0, std::round(std::log10(v) - 1));
    return (std::trunc(v / p - 0.5) + 1) * p;
  }
  const double p = std::fabs(interval) / 10;
  if (!(p > 0)) return v;
  // The rounding below gives at least one step, so values smaller than a step need this test to
  // become 0. With a tick interval of 2 the step is 0.2: 0.13 gives 0, and 12.34 gives 62 steps,
  // or 12.4. The sign is taken off first and put back, so negative values round as their mirror
  // image.
  if (std::fabs(v) < p) return 0;
  return std::copysign((std::trunc(std::fabs(v) / p - 0.5) + 1) * p, v);
}

std::string LimitText(const PlotDocument &d, double v, int slot) {
  // Indexed by slot, 1 X, 2 Y, 3 Z and 4 second Y; entry 0 is a filler. An axis whose format is
  // kFormatNone falls back to the default format, so the limit in the menu text still shows a
  // number.
  const int codes[5] = {0, d.NumberFormatX, d.NumberFormatY, d.NumberFormatZ, d.NumberFormatY2};
  const int code = codes[slot] == kFormatNone ? kFormatDefault : codes[slot];
  char text[40];
  const int n = kv_FormatNumberFor(&d, text, v, 0.0, code, d.ThousandsSeparators[slot], d.decimalplaces[slot]);
  size_t first = 0;
  while (first < static_cast<size_t>(n) && text[first] == ' ') ++first;
  return std::string(text + first, static_cast<size_t>(n) - first);
}

// Besides building the menu, this stores the offered limit in g_ContextTarget, so it has to run
// for the click whose command will use it. `a` is an axis from 0 to 3 as AxisAt numbers them, and
// p is in client coordinates.
Menu AxisMenu(int n, const PlotDocument &d, POINT p, int a) {
  const int s = d.ScaleType;
  const bool swapped = d.Drawn.AxesSwapped != 0;
  Menu m;
  m.Item("&Font...", 4191).Separator();
  if (d.DocumentKind == kKindXY && s != kPolarScale && s != kTriangleScale) {
    if (a == 1 || a == 3) {
      const int axis = d.YAxisType == 2 && a == 3 ? 2 : 1;
      const bool log = s == kLinearLogScale || s == kLogLogScale || s == kTripartiteScale ||
                       s == kLinearProbabilityScale || s == kGrainSizeScale || s == kLogProbabilityScale ||
                       s == kProbabilityLogScale;
      // The rounded value is stored, not the raw pointer position, so the limit behind the item is
      // the number the user reads in it. When the axes are swapped, Y runs along the screen's
      // horizontal and p.x is converted instead of p.y.
      g_ContextTarget.ContextY =
          RoundedLimit(kv_PlotToDataY(n, axis, swapped ? p.x : p.y), log, d.Settled.TickInterval[2]);
      const std::string v = LimitText(d, g_ContextTarget.ContextY, 2);
      m.Item("Set Upper Y Limit to " + v, 4506).Item("Set Lower Y Limit to " + v, 4505);
    } else {
      const bool log = s == kLogLinearScale || s == kLogLogScale || s == kTripartiteScale || s == kGrainSizeScale ||
                       s == kLogProbabilityScale || s == kProbabilityLinearScale || s == kProbabilityLogScale ||
                       s == kProbabilityProbabilityScale;
      const double v = kv_PlotToDataX(n, swapped ? p.y : p.x);
      const bool date = d.NumberFormatX == kFormatDate || d.NumberFormatX == kFormatDateTime;
      g_ContextTarget.ContextX =
          date && !log ? DateLimit(v, d.Settled.TickInterval[1]) : RoundedLimit(v, log, d.Settled.TickInterval[1]);
      // Date rounding applies to linear date axes alone; a logarithmic X axis gets the logarithmic
      // rounding even with a date format.
      const std::string t = LimitText(d, g_ContextTarget.ContextX, 1);
      m.Item("Set Upper X Limit to " + t, 4504).Item("Set Lower X Limit to " + t, 4503);
    }
    m.Separator();
  }
  m.Item("E&xtents/Intervals/Size...", IDM_EXTENTS);
  if (d.DocumentKind == kKindXY) m.Item("&Multiple Axes...", IDM_MULTIPLEAXES);
  const bool oneD = d.DocumentKind == kKindOneD;
  // A one-dimensional plot has number formats on its value axis alone: X when rotated, Y when not.
  // A click on the other axis ends the menu here.
  if (oneD && !((a == 0 && d.stat_rotated == 1) || (a == 1 && d.stat_rotated == 0))) return m;
  const int current[4] = {d.NumberFormatX, d.NumberFormatY, d.NumberFormatZ, d.NumberFormatY2};
  m.Separator();
  // Positions give the display order, while the command id is built from the format code, so
  // reordering the list does not change which format an id selects.
  for (int position = 0; position < kNumberFormatChoices; ++position) {
    const int code = kv_NumberFormatFromListPos(position);
    m.Item(kv_NumberFormatName(code), 4409 + code, current[a] == code);
  }
  m.Separator().Item("More Number Format Options...", 4271);
  return m;
}

Menu PlotAreaMenu(const PlotDocument &d) {
  Menu m;
  const int s = d.ScaleType;
  for (int t = 1; t <= 16; ++t) m.Item(kv_ScaleTypeName(t), 4215 + t, s == t);
  const char *options =
      s == kGrainSizeScale    ? "Grain Size Options..."
      : s == kBarChartScale   ? "Bar Chart Options..."
      : s == kPolarScale      ? "Polar Plot Options..."
      : s == kTripartiteScale ? "Tripartite Options..."
      : s == kTriangleScale   ? "Triangle Plot Options..."
      : (s == kLinearProbabilityScale || (s >= kLogProbabilityScale && s <= kProbabilityProbabilityScale))
          ? "Probability Scale Options..."
          : nullptr;
  if (options != nullptr) m.Separator().Item(options, IDM_SCALEOPTIONS);
  const bool square = (s == kLogLogScale || s == kTripartiteScale) && d.UserSize == 0;
  if (square) m.Separator().Item("Square Log Cycles...", IDM_SQUARELOGS, d.SquareLogs != 0);
  // The borrowed pop-up has to be the last item appended, because ReturnBorrowed looks for it in
  // the last position. If the frame has no such pop-up, the item is left out.
  HMENU ticks = LogTicksPopup();
  if (ticks != nullptr && (s == kLinearLogScale || s == kLogLinearScale || s == kLogLogScale || s == kTripartiteScale ||
                           s == kLogProbabilityScale || s == kProbabilityLogScale)) {
    // Needed when neither block above has run; otherwise their separator already divides the scale
    // types from the options.
    if (options == nullptr && !square) m.Separator();
    AppendMenuA(m.handle(), MF_POPUP, reinterpret_cast<UINT_PTR>(ticks), kLogTicksText);
  }
  return m;
}

// Takes the frame's pop-up back out of a menu that borrowed it, so that destroying the menu leaves it alone.
void ReturnBorrowed(HMENU menu) {
  // DestroyMenu also destroys attached sub-menus, which would take the pop-up out of the frame's
  // menu bar. RemoveMenu detaches it without destroying it. An empty menu gives last = -1 and is
  // left alone, as is one whose last item is another sub-menu.
  const int last = GetMenuItemCount(menu) - 1;
  if (last >= 0 && GetSubMenu(menu, last) != nullptr && GetSubMenu(menu, last) == LogTicksPopup())
    RemoveMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
}

// The branches are tried in order, so a kind with several traits gets the menu of the first that
// matches. A kind that matches none gets an empty menu, which the caller must not show.
Menu KindMenu(const PlotDocument &d) {
  const DocumentKindTraits &kind = kv_KindTraits(d.DocumentKind);
  Menu m;
  if (d.DocumentKind == kKindOneD) {
    m.Item("&Box-and-Whisker Plot", IDM_BOXWHISKER, d.stat_plottype == 0)
        .Item("&Dot Graph", IDM_DOTGRAPH, d.stat_plottype != 0);
    m.Separator()
        .Item("&Format...", IDM_ONEDFORMAT)
        .Item("Group &Summary...", IDM_GROUPSUMMARY)
        .Item("&Reference Line...", IDM_ONEDREFLINES);
    m.Item("&Extents/Intervals/Size...", IDM_EXTENTS);
  } else if (kind.zSurface) {
    m.Item("&Contour Options...", IDM_CONTOUROPTIONS).Item("&Extents/Intervals/Size...", IDM_EXTENTS);
    if (d.Settled.View3D != 0) {
      m.Separator().Item("Surface Plot", kSurfacePlot, d.ContourMethod == kStyleBands);
      if (d.DocumentKind == kKindGrid) m.Item("Waterfall Plot", kWaterfallPlot, d.ContourMethod == kStyleWaterfall);
      m.Item("Wireframe", kWireframePlot, d.ContourMethod == kStyleWireframe);
      if (d.DocumentKind == kKindGrid) m.Item("Bar Chart", kBarChartPlot, d.ContourMethod == kStyleBars);
    }
    // Antialiasing reflects a preference of the program, unlike the neighbouring items, whose
    // check marks come from the document.
    m.Separator().Item("Antialiasing", kAntialiasing, g_Preferences.AntiAliasSymbols != 0);
    if (d.Settled.View3D != 0)
      m.Item("Preserve Scale", kPreserveScale, d.PreserveScale != 0)
          .Item("Orientation Key", kOrientationKey, d.ShowXYZKey != 0);
  } else if (kind.dataSets) {
    m.Item("Scatter Plot &Options...", IDM_CONTOUROPTIONS)
        .Item("&Symbol Styles...", IDM_SYMBOLS)
        .Item("&Extents/Intervals/Size...", IDM_EXTENTS);
    m.Item("Antialiasing", kAntialiasing, g_Preferences.AntiAliasSymbols != 0)
        .Item("Preserve Scale", kPreserveScale, d.PreserveScale != 0);
    m.Item("Orientation Key", kOrientationKey, d.ShowXYZKey != 0);
  } else if (kind.contourMap) {
    m.Item("&Contour Options...", IDM_CONTOUROPTIONS).Item("&Extents/Intervals/Size...", IDM_EXTENTS);
  }
  return m;
}

// The axis under p: 0 X, 1 Y, 2 second X or Z, 3 second Y; -1 none.
int AxisAt(const PlotDocument &d, POINT p) {
  int a = -1;
  for (int k = 0; k < 4; ++k)
    if (kv_InRect(d.Drawn.AxisHitRects[k], p)) a = k;
  const int s = d.ScaleType;
  // On these probability scales a hit on the second axis counts as one on the first: 3 becomes 1
  // and 2 becomes 0, so the menu works with the primary axis.
  if (a == 3 && (s == kLinearProbabilityScale || s == kLogProbabilityScale || s == kProbabilityProbabilityScale)) a = 1;
  if (a == 2 && (s >= kProbabilityLinearScale && s <= kProbabilityProbabilityScale)) a = 0;
  if (a >= 0) return a;
  // Tick labels are tried after the axis rectangles have failed. Their arrays count axes from 1,
  // hence the axis - 1 in the result.
  for (int axis = 1; axis <= 3; ++axis)
    for (int j = 1; j <= std::min(d.Drawn.TickLabelRectCount[axis], kMaxTickLabelRects); ++j)
      if (kv_InRect(d.Drawn.TickLabelRects[axis][j], p)) return axis - 1;
  return -1;
}

void Show(HWND window, HMENU menu, POINT p, UINT flags) {
  // Hit testing uses client coordinates, but TrackPopupMenu expects screen coordinates; p is a
  // copy, so the caller's point stays as it was.
  ClientToScreen(window, &p);
  TrackPopupMenu(menu, flags, p.x, p.y, 0, g_FrameWindow, nullptr);
}

}  // namespace

bool kv_DocumentRightDown(HWND window, LPARAM lparam) {
  // While a mouse operation is being tracked the click is reported as not handled, and neither the
  // active document nor the context target changes.
  if (kv_Mouse().Tracking != 0) return false;
  const int n = static_cast<int>(GetWindowLongA(window, 0));
  const PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return false;
  // The commands act on g_ActiveDocument, so a click in a background window must make its document
  // active before a menu appears.
  if (n != g_ActiveDocument && g_MdiClient != nullptr)
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  g_ActiveDocument = n;
  const PlotDocument &d = *doc;
  // The casts to int16_t keep the sign of coordinates left of or above the client area.
  const POINT p{static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
  const bool data = d.NumCurves >= 1;
  // Cleared up front because the picture test is skipped when an earlier element is hit, which
  // would leave the picture of a previous click in place.
  g_ContextTarget.ContextImage = 0;
  HMENU menu = nullptr;
  UINT flags = TPM_RIGHTBUTTON;
  bool shown = true;
  int text = 0;
  for (int k = 1; k <= 15 && text == 0; ++k)
    if (kv_InRect(d.Drawn.LayoutRect[k], p)) text = k;
  // The order of the tests decides which element wins where several overlap: legend, note, point
  // label, axis label, picture, layout text, axis, caption, and finally the plot itself. A picture
  // is found even in a document without curves; the tests guarded by `data` need at least one.
  if (data && (d.LegendFlags & 4) == 0 && d.Drawn.LegendBox.right > d.Drawn.LegendBox.left &&
      kv_InRect(d.Drawn.LegendBox, p)) {
    g_ContextTarget.ContextCurve = kv_LegendCurveAt(d, p);
    menu = LegendMenu(d).handle();
  } else if (const uint32_t note = data ? kv_ShownNoteAt(d, p, true) : 0; note != 0) {
    g_MenuNote = note;
    menu = NoteMenu(*kv_NoteAt(note)).handle();
  } else if (const int label = data ? kv_PointLabelAt(d, p) : 0; label != 0) {
    g_ContextLabel = label;
    menu = LabelMenu(d.LabelData[label - 1]).handle();
  } else if (const int axisLabel = data ? AxisLabelAt(d, p) : 0; axisLabel != 0) {
    g_ContextTarget.ContextAxisLabel = axisLabel;
    menu = AxisLabelMenu().handle();
  } else if ((g_ContextTarget.ContextImage = kv_PlacedPictureAt(d, p)) != 0) {
    menu = PictureMenu(d.Settled.PlacedImages[g_ContextTarget.ContextImage]).handle();
  } else if (data && text != 0) {
    menu = TextMenu(d, text).handle();
  } else if (data && g_HelpMode == 0 && (g_ContextTarget.ContextAxis = AxisAt(d, p)) >= 0) {
    // A click on the Z axis of a surface seen flat gets the contour label menu instead of the axis
    // menu.
    if (g_ContextTarget.ContextAxis == 2 && kv_KindTraits(d.DocumentKind).zSurface && d.Settled.View3D == 0) {
      Menu every, z;
      const char *firsts[] = {"1st line", "2nd line", "3rd line"};
      // The high 16 bits of LabelLines hold the label interval and the low bits the options.
      // 0x00050002 checks the 5th line and Transparent. The unsigned cast keeps the shift from
      // spreading a sign bit.
      const int n16 = static_cast<int>(static_cast<uint32_t>(d.LabelLines) >> 16);
      for (int k = 1; k <= 10; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "%dth line", k);
        every.Item(k <= 3 ? firsts[k - 1] : name, kContourLabelsOff + k, n16 == k);
      }
      z.Item("&Font...", 4196).Item("Labels &Off", kContourLabelsOff);
      z.Item("&Transparent", kContourLabelsTransparent, (d.LabelLines & 2) != 0);
      z.Item("&Black Text", kContourLabelsBlack, (d.LabelLines & 4) != 0).Sub("Label Every...", every);
      menu = z.handle();
    } else {
      menu = AxisMenu(n, d, p, g_ContextTarget.ContextAxis).handle();
    }
  } else if (data && kv_InRect(d.Drawn.LayoutRect[0], p)) {
    menu = Menu().Item("Print Caption", IDM_PRINTCAPTION, d.Caption != 0).handle();
    flags = TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN;
  } else if (d.DocumentKind == kKindXY && kv_InRect(d.Drawn.PlotArea, p)) {
    menu = PlotAreaMenu(d).handle();
  } else if (d.DocumentKind != kKindXY) {
    menu = KindMenu(d).handle();
    shown = GetMenuItemCount(menu) > 0;
  } else {
    // Around an XY plot the frame's own pop-ups: its grid choices near the plot, else its Edit menu.
    const RECT grown{d.Drawn.PlotArea.left - 3, d.Drawn.PlotArea.top - 3, d.Drawn.PlotArea.right + 3,
                     d.Drawn.PlotArea.bottom + 3};
    // `menu` stays null on this path, so the cleanup below never destroys the frame's own pop-up.
    HMENU borrowed = kv_InRect(grown, p) ? FramePopup("&Options", "Grid Lines or &Box") : FramePopup("&Edit", nullptr);
    if (borrowed != nullptr) {
      Show(window, borrowed, p, flags);
    } else {
      winport_log("Document %d: the frame's menu bar has no pop-up for a right click beside the plot", n);
    }
    shown = false;
  }
  if (shown) Show(window, menu, p, flags);
  if (menu != nullptr) {
    // Must come before DestroyMenu, and also runs for an empty menu that was not shown, so its
    // handle is released too.
    ReturnBorrowed(menu);
    DestroyMenu(menu);
  }
  return true;
}

}  // namespace kv_menucommands
