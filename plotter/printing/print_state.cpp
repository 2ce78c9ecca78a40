#include "printing/print_state.h"

HGLOBAL g_PrinterDevMode = nullptr, g_PrinterDevNames = nullptr;
int32_t g_PrintToFile = 0;
char g_PrinterDriver[32] = "", g_PrinterName[64] = "", g_PrinterPort[32] = "";
char g_PrintOutputFile[256] = "";
int32_t g_PrintAbort = 0;
HWND g_PrintingDlg = nullptr;
int32_t g_MultiPrintCount = 1;
double g_PrintVSpacing = 0;
