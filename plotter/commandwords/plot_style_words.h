// The plot-style words: error bars, fills between curves, bar charts, bubbles, vectors, open-high-low-close charts
// and reference lines.
#ifndef KORVEX_COMMANDWORDS_PLOT_STYLE_WORDS_H
#define KORVEX_COMMANDWORDS_PLOT_STYLE_WORDS_H

inline namespace kv_commandwords {

void kv_InstallPlotStyleWords();

}  // namespace kv_commandwords

#endif
