// The words that add nodes to a scattered-points document, build its triangle mesh and thin it out: XYZ, XYZEx,
// XYZRegen, DeleteThinTriangles.
#ifndef KORVEX_COMMANDWORDS_NODE_WORDS_H
#define KORVEX_COMMANDWORDS_NODE_WORDS_H

inline namespace kv_commandwords {

void kv_InstallNodeWords();

}  // namespace kv_commandwords

#endif
