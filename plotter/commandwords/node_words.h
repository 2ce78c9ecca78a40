// The words that add nodes to a scattered-points document and build its triangle mesh: XYZ, XYZEx, XYZRegen.
#ifndef KORVEX_COMMANDWORDS_NODE_WORDS_H
#define KORVEX_COMMANDWORDS_NODE_WORDS_H

void kv_InstallNodeWords();

#endif
