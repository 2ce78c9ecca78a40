// Command words that choose the conversation's curve and hide, show, empty or cut off the curves of the command's
// document.
#ifndef KORVEX_COMMANDWORDS_CURVE_WORDS_H
#define KORVEX_COMMANDWORDS_CURVE_WORDS_H

// Installs the handlers of SelectCurve, HideCurve, ShowCurve, EditEraseData and YCutoff.
void kv_InstallCurveWords();

#endif
