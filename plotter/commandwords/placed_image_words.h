// Command words of the pictures placed on a plot.
#ifndef KORVEX_COMMANDWORDS_PLACED_IMAGE_WORDS_H
#define KORVEX_COMMANDWORDS_PLACED_IMAGE_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of InsertImage and DeleteImage.
void kv_InstallPlacedImageWords();

}  // namespace kv_commandwords

#endif
