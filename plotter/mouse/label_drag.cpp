/*
 * Moves a point label by dragging its box and stores the drop position in data coordinates. The
 * document and label number are checked first, then the drag loop works on a local copy of the
 * drawn box. A drag that reports no move returns before anything is written. Otherwise the undo
 * snapshot comes ahead of the first change to the label, so that it holds the old position, and
 * the redraw comes last.
 */
#include "mouse/label_drag.h"

#include <algorithm>

#include "axes/polar_transforms.h"
#include "axes/scale_transforms.h"
#include "documents/document_table.h"
#include "mouse/drag_rect.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"
#include "documents/label_flags.h"

inline namespace kv_mouse {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

bool kv_DragPointLabel(HWND window, int n, int label, POINT from) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || doc->LabelData == nullptr || label < 1 ||
      label > std::min(doc->NumPointLabels, doc->PointLabelCapacity))
    return false;
  RECT box = kv_DrawnLabelBox(*doc, label - 1);
  if (!kv_TrackDragRect(window, from, box)) return false;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, kUndoLabels, "Move label");
  PointLabel &l = doc->LabelData[label - 1];
  const double middle = (box.top + box.bottom) / 2;
  if (doc->ScaleType == kPolarScale) {
    double angle = 0, radius = 0;  // the record is packed: read into aligned copies
    kv_PlotToPolar(n, box.left, middle, angle, radius);
    // For unit 1 the angle is stored as converted; for other units it is divided by
    // kDegreesPerRadian, so 180 becomes about 3.1416.
    l.PositionX = doc->PolarAngleUnit != 1 ? angle / kDegreesPerRadian : angle;
    l.PositionY = radius;
  } else {
    const int axis = doc->DocumentKind == kKindXY ? std::clamp(doc->AxisNum[std::clamp(l.Curve, 1, 100)], 1, 8) : 1;
    l.PositionX = kv_PlotToDataX(n, box.left);
    l.PositionY = kv_PlotToDataY(n, axis, middle);
  }
  // Flags outside these four are cleared, because the stored position now means the left edge and
  // vertical middle of the box.
  l.Flags &= kLabelValueOnly | kLabelOpaqueBox | kLabelFramed | kLabelVertical;
  doc->Changed = 1;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  kv_RefreshDocument(n);
  return true;
}

}  // namespace kv_mouse
