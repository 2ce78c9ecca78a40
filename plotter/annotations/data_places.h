// Where data values of a note or label land on the output of the current drawing.
#ifndef KORVEX_ANNOTATIONS_DATA_PLACES_H
#define KORVEX_ANNOTATIONS_DATA_PLACES_H

#include <winport.h>

#include "documents/plot_document.h"
#include "drawing/draw_context.h"
#include "view3d/projection.h"

inline namespace kv_annotations {

// Whether v lies between the two ends, in either order.
bool kv_InExtent(double v, double a, double b);

// Whether x lies in the X extents and y in the Y-axis-1 extents of the current drawing: those of the axes, or on a
// 3D drawing (view set) the document's displayed extents.
bool kv_InAxisExtents(const PlotDocument &doc, const View3DProjection *view, double x, double y);

// The device point of data (x, y, z) on Y axis 1: on a 3D drawing (view set) projected through it; polar plots by
// angle and radius, triangle plots by their two values, other scales by axis (exchanged with swapped axes). A
// coordinate whose value lies outside its axis is -1; both are -1 outside the triangle, outside a polar plot's
// angles, and on a document shown in 3D drawn without a view.
POINT kv_DataToDevice(const PlotDocument &doc, const View3DProjection *view, double x, double y, double z);

// Device units of a length in thousandths of an inch on the current output at the page scale, rounded half
// away from zero.
int kv_MilsToDevice(const DrawContext &context, double mils);

}  // namespace kv_annotations

#endif
