/*
 * Carries out the commands of the context menus on the active document. kv_ContextCommand maps a
 * command id to a handler; handlers for a curve, axis, label or picture take its number from the
 * shared kv_ContextTarget and do nothing if it is unsuitable. Most changes go through Apply, while
 * those that need a dialog or further steps write out a similar sequence themselves. An undo
 * snapshot has to be taken before the values it should restore are changed.
 */
#include "menucommands/context_commands.h"

#include <memory>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "commands/active_document.h"
#include "dialogs/date_format_check.h"
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "menucommands/context_menus.h"
#include "menucommands/text_commands.h"
#include "heldpictures/held_pictures.h"
#include "placeddialogs/image_dialog.h"
#include "preferences/preference_values.h"
#include "documents/drawing_settings.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "textdialogs/legend_dialogs.h"
#include "undo/undo.h"
#include "support/help_contexts.h"

inline namespace kv_menucommands {

namespace {

constexpr int kAnchorKeep = 0x70000000;  // bits 28-30, cleared by every anchor change
constexpr int kFirstFormat = 4409, kLastFormat = 4430;

// The change sequence of a context command: snapshot, change, mark, menus, picture.
template <typename Change>
void Apply(int n, const char *action, bool modifies, Change change) {
  // The document is dereferenced unchecked; kv_ContextCommand has already turned away a null one.
  PlotDocument &d = *kv_Document(n);
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, action);
  change(d);
  // With modifies false, Changed stays as it was; hiding curves, contour labels and plot types are
  // applied this way.
  if (modifies) d.Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
}

// A negative x means that the alignment alone changes; the corner snaps pass 0 or 1 for x and y
// and so also set the location.
void Anchor(int n, int clear, int set, double x = -1, double y = -1) {
  Apply(n, x < 0 ? "Legend alignment" : "Legend snap", true, [&](PlotDocument &d) {
    // Bits outside clear and kAnchorKeep survive. With clear 3 and set 1, 0x7000000A becomes 8 and
    // then 9: bits 0-1 are replaced and bits 2-3 kept.
    d.LegendAlignment = (d.LegendAlignment & ~(clear | kAnchorKeep)) | set;
    if (x >= 0) d.LegendLocation[0] = x, d.LegendLocation[1] = y, d.LegendFlags |= kLegendPlacedByUser;
  });
}

void HideCurves(int n, bool allBut) {
  ContextTarget &target = kv_ContextTarget();
  // Curves count from 1, and 0 means that the menu has no curve. Returning here avoids an undo
  // step for nothing.
  if (target.ContextCurve == 0) return;
  Apply(n, allBut ? "Hide curves" : "Hide curve", false, [allBut, &target](PlotDocument &d) {
    if (allBut) {
      // With three curves and curve 2 as the target, the flags become 1, 0, 1, so the target is
      // shown even if it was hidden before.
      for (int c = 1; c <= std::min(d.NumCurves, kMaxCurves); ++c) d.CurveHidden[c] = c == target.ContextCurve ? 0 : 1;
    } else {
      d.CurveHidden[target.ContextCurve] = 1;
    }
    // Reset inside the change, so that the snapshot holds the old state and the refresh meets the
    // new one.
    if (g_RecalcExtents != 0) d.ExtentsState = 0;
  });
}

void NumberFormat(HWND frame, int n, int code) {
  ContextTarget &target = kv_ContextTarget();
  // The axis number indexes the four-entry table below, in the order X, Y, Z, Y2.
  if (target.ContextAxis < 0 || target.ContextAxis > 3) return;
  PlotDocument &d = *kv_Document(n);
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Number format");
  d.Changed = 1;
  int32_t *formats[4] = {&d.NumberFormatX, &d.NumberFormatY, &d.NumberFormatZ, &d.NumberFormatY2};
  *formats[target.ContextAxis] = code;
  kv_CheckDateFormatExtents(frame, n, 3);
  // Bar labels follow the Y axis format, except for code 12 (command 4421), which leaves them as
  // they were. The field is read again after the check above instead of relying on code.
  if (target.ContextAxis == 1 && d.NumberFormatY != 12) d.BarLabelFmt = d.NumberFormatY;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
  if (g_StatusWindow != nullptr && kv_StatusBar().StatusBarShown != 0) {
    // UpdateWindow paints the invalidated bar at once instead of waiting for the queue to run
    // empty.
    InvalidateRect(g_StatusWindow, nullptr, TRUE);
    UpdateWindow(g_StatusWindow);
  }
}

void EditAxisLabel(HWND frame) {
  kv_AxisLabelsCommand(frame, kv_ContextTarget().ContextAxisLabel);
  // The target is dropped after use, so a later label command does not act on this number again.
  kv_ContextTarget().ContextAxisLabel = 0;
}

// Deletes the context menu's custom axis label; the later ones move down one place.
void DeleteAxisLabel(int n) {
  PlotDocument &d = *kv_Document(n);
  const int k = kv_ContextTarget().ContextAxisLabel, count = std::min(d.NumAxisTextLabels, kMaxAxisTextLabels);
  if (k < 1 || k > count) return;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Delete label");
  // Deleting label 2 of 4 copies 3 to 2 and 4 to 3; slot 4 is then blanked and the count becomes
  // 3. For the last label the loop does not run.
  for (int j = k; j < count; ++j) d.AxisTextLabels[j] = d.AxisTextLabels[j + 1];
  char(&text)[sizeof d.AxisTextLabels[0].Text] = d.AxisTextLabels[count].Text;
  // An unused text is kept as spaces up to a closing null, so the whole array is filled, not just
  // its first character.
  std::memset(text, ' ', sizeof text - 1);
  text[sizeof text - 1] = '\0';
  d.NumAxisTextLabels = count - 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  d.Changed = 1;
  kv_RefreshDocument(n);
}

// The tick-label direction of the axis the context menu's custom label stands on: 0, 45 or 90 degrees.
void AxisLabelOrientation(int n, int direction) {
  PlotDocument &d = *kv_Document(n);
  const int k = kv_ContextTarget().ContextAxisLabel;
  if (k < 1 || k > std::min(d.NumAxisTextLabels, kMaxAxisTextLabels)) return;
  d.Changed = 1;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Orientation");
  // Axis values up to 1 use entry 1 and higher ones entry 2. The direction is 0, 1 or 2, the
  // distance of the command id from kAxisLabelHorizontal.
  d.LabelDir[d.AxisTextLabels[k].Axis <= 1 ? 1 : 2] = direction;
  kv_RefreshDocument(n);
  kv_ContextTarget().ContextAxisLabel = 0;
}

// The picture of the context menu, 1..4 and loaded; null otherwise.
PlacedImage *ContextPicture(int n) {
  ContextTarget &target = kv_ContextTarget();
  PlotDocument *d = kv_Document(n);
  // The number is checked before it indexes the table; a slot whose ImageHandle is 0 counts as
  // empty.
  if (d == nullptr || target.ContextImage < 1 || target.ContextImage > kMaxPlacedImages) return nullptr;
  PlacedImage &picture = d->Settled.PlacedImages[target.ContextImage];
  return picture.ImageHandle != 0 ? &picture : nullptr;
}

void EditPicture(HWND frame) {
  ContextTarget &target = kv_ContextTarget();
  if (target.ContextImage < 1 || target.ContextImage > kMaxPlacedImages) return;
  kv_OpenOptionDialog(g_ActiveDocument, "IMAGE", frame, kv_ImageDlgProc, target.ContextImage, kImageDialogHelpContext,
                      kFollowMarkModified);
}

// A change of the context menu's picture flags: bits clear cleared, set set.
void PictureFlags(int n, const char *action, int32_t clear, int32_t set) {
  // Tested before Apply, so that a missing picture causes neither a snapshot nor a changed mark.
  if (ContextPicture(n) == nullptr) return;
  Apply(n, action, true, [clear, set](PlotDocument &d) {
    int32_t &flags = d.Settled.PlacedImages[kv_ContextTarget().ContextImage].ImageFlags;
    flags = (flags & ~clear) | set;
  });
}

// Font... of the legend menu: the font chosen on a copy of the record, which replaces the document when accepted.
void LegendFont(HWND frame, int n) {
  PlotDocument &d = *kv_Document(n);
  const auto copy = std::make_unique<PlotDocument>(d);
  if (kv_ChooseLegendFont(frame, *copy) <= 0) return;
  // The document still has its old font here, since the dialog worked on the copy. A cancelled
  // choice has already returned and leaves no undo step.
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Font");
  d = *copy;
  d.Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
}

// The contour labels' word: bit 0 labels on, 2 transparent, 4 black text; every n-th line labelled in the high half.
void ContourLabels(int n, int id) {
  // The caller passes ids from kContourLabelsOff to kContourLabelsBlack, and the chain relies on
  // their order: the frequencies come before the two toggles, and the last branch takes what
  // remains.
  if (id == kContourLabelsOff) {
    Apply(n, "Contour labels off", false, [](PlotDocument &d) { d.LabelLines &= ~(1 | INT32_MIN); });
  } else if (id <= kContourLabelEvery10th) {
    Apply(n, "Contour label frequency", false, [id](PlotDocument &d) {
      // The low half is kept and the high half replaced: for an id 3 above kContourLabelsOff,
      // 0x00050003 becomes 3 + 3 * 65536 = 0x00030003.
      d.LabelLines = static_cast<int16_t>(d.LabelLines & 0xFFFF) + (id - kContourLabelsOff) * 65536;
    });
  } else if (id == kContourLabelsTransparent) {
    Apply(n, "Transparent contour labels", false, [](PlotDocument &d) { d.LabelLines ^= 2; });
  } else {
    Apply(n, "Black contour labels", false, [](PlotDocument &d) { d.LabelLines ^= 4; });
  }
}

// The 3D plot types: nothing when the document is drawn so already (a surface also as lines and bands).
void PlotType(int n, int32_t style) {
  const int32_t now = kv_Document(n)->ContourMethod;
  // Choosing bands while lines and bands are drawn keeps the lines, and returning before Apply
  // adds no undo step.
  if (now == style || (style == kStyleBands && now == kStyleLinesAndBands)) return;
  Apply(n, "Plot type", false, [style](PlotDocument &d) { d.ContourMethod = style; });
}

void Antialiasing(int n) {
  // The new state is worked out before Apply, because the action's name depends on it.
  const bool on = g_Preferences.AntiAliasSymbols == 0;
  Apply(n, on ? "Antialiasing on" : "Antialiasing off", false, [on](PlotDocument &) {
    g_Preferences.AntiAliasSymbols = on ? 1 : 0;
    // This is a program preference, not a field of the document; it is copied to the drawing
    // settings before Apply refreshes the picture, so that the redraw can use it.
    kv_ChangeDrawingSettings().AntiAliasPreference = g_Preferences.AntiAliasSymbols;
  });
}

void PreserveScale(int n) {
  const bool on = kv_Document(n)->PreserveScale == 0;
  Apply(n, on ? "Preserve Scale on" : "Preserve Scale off", false,
        [on](PlotDocument &d) { d.PreserveScale = on ? 1 : 0; });
}

}  // namespace

// Returns true when the id belongs to these menus, even if its handler found nothing to act on,
// and false for an unknown id or when there is no active document.
bool kv_ContextCommand(HWND frame, int id) {
  const int n = g_ActiveDocument;
  if (kv_Document(n) == nullptr) return false;
  switch (id) {
    case 4370: Apply(n, "Legend frame", true, [](PlotDocument &d) { d.LegendFlags ^= 1; }); return true;
    case 4371: Apply(n, "Legend opacity", true, [](PlotDocument &d) { d.LegendFlags ^= 2; }); return true;
    case 4372:
      Apply(n, "Legend hide/show", true, [](PlotDocument &d) {
        // Documents of kind kKindOneD hold this as a 0 or 1 of their own, flipped by subtraction;
        // other kinds use bit 4 of LegendFlags.
        if (d.DocumentKind == kKindOneD)
          d.stat_drawlegend = 1 - d.stat_drawlegend;
        else
          d.LegendFlags ^= 4;
      });
      return true;
    case 4379:
    case 4380:
    case 4381: Anchor(n, 3, id - 4379); return true;
    case 4382:
    case 4383:
    // The vertical part sits two bits higher: 4383 gives 4 * 1 = 4 and replaces bits 2-3, leaving
    // bits 0-1 alone.
    case 4384: Anchor(n, 12, 4 * (id - 4382)); return true;
    case 4385: Anchor(n, 15, 0, 0.0, 0.0); return true;
    case 4386: Anchor(n, 15, 8, 0.0, 1.0); return true;
    case 4387: Anchor(n, 15, 2, 1.0, 0.0); return true;
    // The corner combines both parts: 10 is 2, which goes with x = 1, plus 8, which goes with y =
    // 1.
    case 4388: Anchor(n, 15, 10, 1.0, 1.0); return true;
    case kLegendFont: LegendFont(frame, n); return true;
    case 4378: HideCurves(n, false); return true;
    case 4375: HideCurves(n, true); return true;
    case kAxisLabelEdit: EditAxisLabel(frame); return true;
    case kAxisLabelDelete: DeleteAxisLabel(n); return true;
    case kAxisLabelHorizontal:
    case kAxisLabelHorizontal + 1:
    case kAxisLabelHorizontal + 2: AxisLabelOrientation(n, id - kAxisLabelHorizontal); return true;
    case kPictureEdit: EditPicture(frame); return true;
    case 4540:
      if (ContextPicture(n) != nullptr)
        Apply(n, "Delete image", true,
              [](PlotDocument &d) { kv_RemovePlacedImage(d, kv_ContextTarget().ContextImage); });
      return true;
    // Bringing to the front clears bit 31 as well as 0x20, whereas sending to the back sets 0x20
    // alone.
    case 4541: PictureFlags(n, "Bring image to front", 0x20 | INT32_MIN, 0); return true;
    case 4542: PictureFlags(n, "Send image to back", 0, 0x20); return true;
    case 4543:
    case 4544:
    case 4545: PictureFlags(n, "Image alignment", 0x6, 2 * (id - 4543)); return true;
    case 4546:
    case 4547:
    // The two alignments use separate bit pairs: 4545 stores 4 within mask 0x6, and 4548 stores 16
    // within mask 0x18.
    case 4548: PictureFlags(n, "Image alignment", 0x18, 8 * (id - 4546)); return true;
    case kSurfacePlot: PlotType(n, kStyleBands); return true;
    case kWaterfallPlot: PlotType(n, kStyleWaterfall); return true;
    case kWireframePlot: PlotType(n, kStyleWireframe); return true;
    case kBarChartPlot: PlotType(n, kStyleBars); return true;
    case kAntialiasing: Antialiasing(n); return true;
    case kPreserveScale: PreserveScale(n); return true;
    case kOrientationKey:
      // Clamping first makes any stored number flip cleanly: 5 counts as 1 and becomes 0, -1
      // counts as 0 and becomes 1.
      Apply(n, "Orientation Key", false, [](PlotDocument &d) { d.ShowXYZKey = 1 - std::clamp(d.ShowXYZKey, 0, 1); });
      return true;
    default:
      if (id >= kContourLabelsOff && id <= kContourLabelsBlack) {
        ContourLabels(n, id);
        return true;
      }
      // The format code is the distance from the first id, so 4409 to 4430 give 0 to 21; any other
      // id left at this point is not handled here.
      if (id < kFirstFormat || id > kLastFormat) return false;
      NumberFormat(frame, n, id - kFirstFormat);
      return true;
  }
}

}  // namespace kv_menucommands
