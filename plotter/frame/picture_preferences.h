// The picture sizes that the preferences file carries from one run to the next.
#ifndef KORVEX_FRAME_PICTURE_PREFERENCES_H
#define KORVEX_FRAME_PICTURE_PREFERENCES_H

inline namespace kv_frame {

// The sizes of bitmap and metafile pictures taken from the preferences just read.
void kv_TakePicturePreferences();

// The picture sizes as they stand, into the preferences about to be written.
void kv_KeepPicturePreferences();

}  // namespace kv_frame

#endif
