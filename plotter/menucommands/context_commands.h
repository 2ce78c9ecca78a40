// The frame's commands of the document window's context menus: the legend, the curves named in it, the custom
// axis labels, the placed pictures, the axis number formats, the contour labels and the 3D view.
#ifndef KORVEX_MENUCOMMANDS_CONTEXT_COMMANDS_H
#define KORVEX_MENUCOMMANDS_CONTEXT_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// The custom axis label menu: edit, delete, and the orientations horizontal, 45 degrees and vertical.
constexpr int kAxisLabelEdit = 4407, kAxisLabelDelete = 4408, kAxisLabelHorizontal = 4549;

// Font... of the legend menu (every kind).
constexpr int kLegendFont = 4373;

// The contour labels of the Z-axis menu: off, every 1st to 10th line, transparent, black text.
constexpr int kContourLabelsOff = 4507, kContourLabelEvery10th = 4517, kContourLabelsTransparent = 4518,
              kContourLabelsBlack = 4519;

// The 3D view's plot types and options.
constexpr int kSurfacePlot = 4528, kWaterfallPlot = 4529, kWireframePlot = 4530, kBarChartPlot = 4531,
              kAntialiasing = 4532, kPreserveScale = 4533, kOrientationKey = 4534;

// Edit Picture, from the picture menu and a double-click on a picture.
constexpr int kPictureEdit = 4539;

// Carries out context command id on the active document; false for an id that is not one of these.
bool kv_ContextCommand(HWND frame, int id);

}  // namespace kv_menucommands

#endif
