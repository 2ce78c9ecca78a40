// The data words: points added to curves and to scattered documents, and the point that the conversation's
// YFromX and ZFromXY requests evaluate (SetX, SetXY).
#ifndef KORVEX_COMMANDWORDS_DATA_WORDS_H
#define KORVEX_COMMANDWORDS_DATA_WORDS_H

inline namespace kv_commandwords {

void kv_InstallDataWords();

}  // namespace kv_commandwords

#endif
