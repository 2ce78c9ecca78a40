// The Copy Picture and Copy Data commands: a document put on the clipboard.
#ifndef KORVEX_CLIPBOARD_CLIPBOARD_COPY_H
#define KORVEX_CLIPBOARD_CLIPBOARD_COPY_H

inline namespace kv_clipboard {

// Replaces the clipboard's contents with the plot of document n: an enhanced metafile and a Windows metafile
// picture and a bitmap (cropped), sized by kv_PictureSizes(), a palette of its curve colours and a "Link" record
// naming the picture. Nothing happens for a document without curves; a picture that cannot be made
// is left out.
void kv_CopyPicture(int n);

// Replaces the clipboard's contents with the values of one curve, group or data set of document n as TAB-separated
// lines, with a "Link" record for an XY curve. The user picks the curve; in command mode it is CommandCurve (at
// most the last curve). Nothing happens for a document without curves, and a cancelled pick leaves the clipboard as
// it was.
void kv_CopyData(int n);

}  // namespace kv_clipboard

#endif
