/*
 * Copies the four picture sizes between the preferences record and the live settings, one function
 * for each direction, so a size added to one must be added to the other to survive a restart.
 */
#include "framebase/picture_preferences.h"

#include "output/document_pictures.h"
#include "preferences/preference_values.h"

inline namespace kv_framebase {

void kv_TakePicturePreferences() {
  PictureSizes &sizes = kv_PictureSizes();
  sizes.BitmapW = g_Preferences.BitmapW;
  sizes.BitmapH = g_Preferences.BitmapH;
  sizes.PictureW = g_Preferences.PictureW;
  sizes.PictureH = g_Preferences.PictureH;
}

void kv_KeepPicturePreferences() {
  PictureSizes &sizes = kv_PictureSizes();
  g_Preferences.BitmapW = sizes.BitmapW;
  g_Preferences.BitmapH = sizes.BitmapH;
  g_Preferences.PictureW = sizes.PictureW;
  g_Preferences.PictureH = sizes.PictureH;
}

}  // namespace kv_framebase
