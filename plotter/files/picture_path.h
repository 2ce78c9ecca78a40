// How a picture's path is written in a document file.
#ifndef KORVEX_FILES_PICTURE_PATH_H
#define KORVEX_FILES_PICTURE_PATH_H

#include <string>

// The path line of a picture: its file name and extension alone when its folder is the document's folder (from
// g_FileName) or the pictures folder (g_ImagesFolder), compared without regard to case; else the whole path as
// stored. A path field without a NUL gets one after its text when the field has room for it.
std::string kv_PicturePathLine(char (&path)[256]);

#endif
