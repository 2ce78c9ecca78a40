// Command words of contour and 3D documents: style and View in 3D, levels, labels and legend, colour scheme and
// custom colours, lighting, view angles, 3D scale factors and bar widths.
#ifndef KORVEX_COMMANDWORDS_CONTOUR_WORDS_H
#define KORVEX_COMMANDWORDS_CONTOUR_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of Contour3D, ContourAxes, ContourBarWidth, ContourColorScheme, ContourCustomColors,
// ContourCustomLevels, ContourDrawSides, ContourGrid, ContourLabelLines, ContourLegend, ContourLegendFrequency,
// ContourLevels, ContourLighting, ContourMethod, ContourResetExtents, ContourScales, ContourView,
// ContourViewChange and Preserve3DScaleFactor.
void kv_InstallContourWords();

}  // namespace kv_commandwords

#endif
