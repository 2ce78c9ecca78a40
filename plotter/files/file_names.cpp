#include "files/file_names.h"

char g_FileName[256] = "";
char g_ImagesFolder[256] = "";
char g_SavePath[256] = "";
char g_UserFilter[40] = "*.grf";
int g_SaveFormat = 1;
int g_ExportPlugin = 0;
int g_CropToPlotRect = 0;
int g_CommandCurve = 1;
