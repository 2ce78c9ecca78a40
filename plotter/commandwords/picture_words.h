// Command words of the sizes and cropping of the pictures the program makes: DDE and clipboard bitmaps,
// metafiles, plug-in images.
#ifndef KORVEX_COMMANDWORDS_PICTURE_WORDS_H
#define KORVEX_COMMANDWORDS_PICTURE_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of SetBitmapDims, SetMetafileDims, SetPluginImageDims, CropToPlotRect and SetImageCrop.
void kv_InstallPictureWords();

}  // namespace kv_commandwords

#endif
