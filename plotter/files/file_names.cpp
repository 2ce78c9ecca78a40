#include "files/file_names.h"

char g_FileName[256] = "";
char g_ImagesFolder[256] = "";
char g_SavePath[256] = "";
char g_UserFilter[40] = "*.grf";
