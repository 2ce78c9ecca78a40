// The statistics of a part of the plot marked with the mouse: a range of X dragged across an XY plot, or a box
// dragged over the flat plot of a gridded or scattered document, reported in the PEAKS dialog.
#ifndef KORVEX_MENUCOMMANDS_PEAKS_DRAGS_H
#define KORVEX_MENUCOMMANDS_PEAKS_DRAGS_H

inline namespace kv_menucommands {

// The range between the press and the release (one pixel wider each way), on the active document when it is an
// XY plot; other messages are dispatched meanwhile.
void kv_StatisticsInRange();

// The box between the press and the release on the active document when it is gridded or scattered and flat;
// Escape or another program in front gives it up. No other message is handled meanwhile.
void kv_StatisticsInBox();

}  // namespace kv_menucommands

#endif
