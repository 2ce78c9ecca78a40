// The picture sizes that the preferences file carries from one run to the next.
#ifndef KORVEX_FRAMEBASE_PICTURE_PREFERENCES_H
#define KORVEX_FRAMEBASE_PICTURE_PREFERENCES_H

inline namespace kv_framebase {

// The sizes of bitmap and metafile pictures taken from the preferences just read.
void kv_TakePicturePreferences();

// The picture sizes as they stand, into the preferences about to be written.
void kv_KeepPicturePreferences();

}  // namespace kv_framebase

#endif
