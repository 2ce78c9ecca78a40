#include "files/file_names.h"

char g_FileName[256] = "";
char g_ImagesFolder[256] = "";
