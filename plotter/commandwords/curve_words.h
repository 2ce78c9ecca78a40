// Command words that choose the conversation's curve and hide, show, erase, empty, move, reorder or cut off the
// curves of the command's document.
#ifndef KORVEX_COMMANDWORDS_CURVE_WORDS_H
#define KORVEX_COMMANDWORDS_CURVE_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of SelectCurve, HideCurve, ShowCurve, EditErase, EditEraseData, YCutoff, MoveCurves and
// ReorderCurves.
void kv_InstallCurveWords();

}  // namespace kv_commandwords

#endif
