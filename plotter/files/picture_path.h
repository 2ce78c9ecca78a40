// How a picture's path is written in a document file.
#ifndef KORVEX_FILES_PICTURE_PATH_H
#define KORVEX_FILES_PICTURE_PATH_H

#include <string>

inline namespace kv_files {

// The path line of a picture: its file name and extension alone when its folder is the folder of the document
// file being written or the pictures folder (ImagesFolder), compared without regard to case; else the whole path
// as stored (its text: up to its NUL, or without one up to its last non-blank).
std::string kv_PicturePathLine(const char (&path)[256], const char *document_file);

}  // namespace kv_files

#endif
