/*
 * Copies the four picture sizes between their globals and g_Preferences, one function for each
 * direction, and passes the values through unchanged both ways.
 */
#include "frame/picture_preferences.h"

#include "output/document_pictures.h"
#include "preferences/preference_values.h"

void kv_TakePicturePreferences() {
  g_BitmapW = g_Preferences.BitmapW;
  g_BitmapH = g_Preferences.BitmapH;
  g_PictureW = g_Preferences.PictureW;
  g_PictureH = g_Preferences.PictureH;
}

void kv_KeepPicturePreferences() {
  g_Preferences.BitmapW = g_BitmapW;
  g_Preferences.BitmapH = g_BitmapH;
  g_Preferences.PictureW = g_PictureW;
  g_Preferences.PictureH = g_PictureH;
}
