/* korvexlib: drives the plotting program korvexondo from a client program over DDE.
   Every call runs its own conversation with the program; only the added-data calls keep theirs between calls.
   Results: a positive value or a handle is success; 0 (or null) a refused or failed transaction or a busy library;
   negative values are failures before or around the transaction. */
#ifndef KORVEXLIB_H
#define KORVEXLIB_H

#include <stddef.h>
#include <stdint.h>

#include <winport.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(KORVEXLIB_BUILD)
#define KORVEXLIB_API __attribute__((visibility("default")))
#else
#define KORVEXLIB_API
#endif

/* Plot record header, version 2: 20 curves, short texts. */
typedef struct KorvexPlotHeader2 {
  int32_t Version; /* 2 */
  int32_t hwnd;
  int32_t DataFormat;
  int32_t MaxCurves;
  int32_t MaxPoints;
  int32_t NumCurves;
  int32_t Scale;
  float LegendX;
  float LegendY;
  int32_t NP[20];
  int32_t LineType[20];
  int32_t SymbolType[20];
  int32_t CommandLength;
  char LegendTitle[40];
  char Legend[20][40];
  char CurveLabel[20][5];
  char Title1[80];
  char Title2[80];
  char Title3[80];
  char XAxisLabel[80];
  char YAxisLabel[80];
} KorvexPlotHeader2;

/* Version 3: 100 curves. */
typedef struct KorvexPlotHeader3 {
  int32_t Version; /* 3 */
  int32_t hwnd;
  int32_t DataFormat;
  int32_t MaxCurves;
  int32_t MaxPoints;
  int32_t NumCurves;
  int32_t Scale;
  float LegendX;
  float LegendY;
  int32_t NP[100];
  int32_t LineType[100];
  int32_t SymbolType[100];
  int32_t CommandLength;
  char LegendTitle[80];
  char Legend[100][80];
  char CurveLabel[100][40];
  char Title1[80];
  char Title2[80];
  char Title3[80];
  char XAxisLabel[80];
  char YAxisLabel[80];
} KorvexPlotHeader3;

/* Version 4: 100 curves, four title lines and long labels. The calls take this type; a version 2 or 3 header is
   passed by a cast, its Version field telling the library which layout it has. */
typedef struct KorvexPlotHeader {
  int32_t Version; /* 4 */
  int32_t hwnd;
  int32_t DataFormat;
  int32_t MaxCurves;
  int32_t MaxPoints;
  int32_t NumCurves;
  int32_t Scale;
  float LegendX;
  float LegendY;
  int32_t NP[100];
  int32_t LineType[100];
  int32_t SymbolType[100];
  int32_t CommandLength;
  char LegendTitle[80];
  char Legend[100][80];
  char CurveLabel[100][40];
  char Title1[200];
  char Title2[200];
  char Title3[200];
  char Title4[200];
  char XAxisLabel[200];
  char YAxisLabel[200];
} KorvexPlotHeader;

/* Data formats of a plot record. */
enum {
  KORVEX_XY = 0,
  KORVEX_XY_EVEN_X = 1,
  KORVEX_XY_SHARED_X = 2,
  KORVEX_GRID = 3,
  KORVEX_SCATTERED = 4,
  KORVEX_ONE_D = 6,
  KORVEX_XYZ_SETS = 7,
  KORVEX_XYZV = 8,
  KORVEX_XYZV_SETS = 9
};

/* Result of the plot calls when the program refused the plot because every document slot is in use. */
#define KORVEX_TOO_MANY_DOCUMENTS (-8)

/* Header of a poke of added points; the values follow it. */
typedef struct AddDataHeader {
  int32_t Document;
  int32_t DataType;
  int32_t Curve;
  int32_t NumPoints;
} AddDataHeader;

/* Metrics of a document's last drawing. Size selects the form: 36, 60 and 68 bytes are filled from text replies
   (float fields), 120 bytes is the document's own record (double fields). */
typedef struct KORVEX_METRICS {
  int32_t Size;
  int32_t PlotX0, PlotY0, PlotX1, PlotY1;
  int32_t Pad;
  double XLow, YLow, XHigh, YHigh;
  double XScale3D, YScale3D, ZScale3D, ViewScale3D;
  double Azimuth, Elevation;
  double Y2Low, Y2High;
} KORVEX_METRICS;

/* The text forms of the metrics record. */
typedef struct KORVEX_METRICS_TEXT {
  int32_t Size; /* 36, 60 or 68 */
  int32_t PlotX0, PlotY0, PlotX1, PlotY1;
  float XLow, YLow, XHigh, YHigh;
  float XScale3D, YScale3D, ZScale3D, ViewScale3D;
  float Azimuth, Elevation;
  float Y2Low, Y2High;
} KORVEX_METRICS_TEXT;

#ifdef __cplusplus
#define KORVEXLIB_CHECK(e, m) static_assert(e, m)
#else
#define KORVEXLIB_CHECK(e, m) _Static_assert(e, m)
#endif
KORVEXLIB_CHECK(sizeof(KorvexPlotHeader2) == 1620, "version 2 header is 1620 bytes");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader2, CommandLength) == 276, "version 2 CommandLength");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader2, CurveLabel) == 1120, "version 2 CurveLabel");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader2, YAxisLabel) == 1540, "version 2 YAxisLabel");
KORVEXLIB_CHECK(sizeof(KorvexPlotHeader3) == 13720, "version 3 header is 13720 bytes");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader3, CommandLength) == 1236, "version 3 CommandLength");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader3, Title1) == 13320, "version 3 Title1");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader3, YAxisLabel) == 13640, "version 3 YAxisLabel");
KORVEXLIB_CHECK(sizeof(KorvexPlotHeader) == 14520, "version 4 header is 14520 bytes");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader, Legend) == 1320, "version 4 Legend");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader, Title4) == 13920, "version 4 Title4");
KORVEXLIB_CHECK(offsetof(KorvexPlotHeader, YAxisLabel) == 14320, "version 4 YAxisLabel");
KORVEXLIB_CHECK(sizeof(AddDataHeader) == 16, "added-data header is 16 bytes");
KORVEXLIB_CHECK(sizeof(KORVEX_METRICS) == 120, "binary metrics record is 120 bytes");
KORVEXLIB_CHECK(offsetof(KORVEX_METRICS, XLow) == 24, "binary metrics XLow");
KORVEXLIB_CHECK(offsetof(KORVEX_METRICS, Y2High) == 112, "binary metrics Y2High");
KORVEXLIB_CHECK(sizeof(KORVEX_METRICS_TEXT) == 68, "text metrics record is 68 bytes");
#undef KORVEXLIB_CHECK

KORVEXLIB_API int Korvex_UseOndo(int flag);
KORVEXLIB_API int Korvex_SetErrorMethod(int method);
KORVEXLIB_API uint32_t Korvex_SetTimeout(uint32_t milliseconds);
KORVEXLIB_API int Korvex_MinVersion(int major, int minor, int release, int build);
KORVEXLIB_API HWND Korvex_Start(int hidden, int *wasRunning);
KORVEXLIB_API int Korvex_Stop(void);
KORVEXLIB_API int Korvex_GetVersion(char *text);

KORVEXLIB_API int Korvex_Plot(KorvexPlotHeader *header, float *x, float *y, const char *commands);
KORVEXLIB_API int Korvex_Plot8(KorvexPlotHeader *header, double *x, double *y, const char *commands);
KORVEXLIB_API int Korvex_Plot8p(KorvexPlotHeader *header, double **x, double **y, const char *commands);
KORVEXLIB_API int Korvex_PlotToRect(KorvexPlotHeader *header, float *x, float *y, const char *commands, HWND window,
                                    RECT *rect);
KORVEXLIB_API int Korvex_PlotToRect8(KorvexPlotHeader *header, double *x, double *y, const char *commands, HWND window,
                                     RECT *rect);
KORVEXLIB_API HBITMAP Korvex_PlotBitmap(KorvexPlotHeader *header, float *x, float *y, const char *commands, int width,
                                        int height);
KORVEXLIB_API HBITMAP Korvex_PlotBitmap8(KorvexPlotHeader *header, double *x, double *y, const char *commands,
                                         int width, int height);

KORVEXLIB_API int Korvex_Command(int document, const char *commands);
KORVEXLIB_API int Korvex_Request(int document, const char *item, char *buffer, uint32_t *size);
KORVEXLIB_API int Korvex_YFromX(int document, int curve, double x, double *y);
KORVEXLIB_API int Korvex_ZFromXY(int document, double x, double y, double *z);
KORVEXLIB_API int Korvex_GetPlotMetrics(int document, KORVEX_METRICS *metrics);
KORVEXLIB_API int Korvex_AlwaysActivate(int flag);

KORVEXLIB_API HBITMAP Korvex_GetBitmap(int document, int width, int height);
KORVEXLIB_API HBITMAP Korvex_GetBitmapEx(int document, int width, int height, KORVEX_METRICS *metrics);
KORVEXLIB_API HENHMETAFILE Korvex_GetEnhMetaFile(int document, float width, float height);

KORVEXLIB_API int Korvex_AddData(int document, int DataType, int NumPoints, int curve, float *x, float *values);
KORVEXLIB_API int Korvex_AddData8(int document, int DataType, int NumPoints, int curve, double *x, double *values);
KORVEXLIB_API int Korvex_3DBorder(int document, int count, double *pairs);
KORVEXLIB_API int Korvex_Disconnect(void);

#ifdef __cplusplus
}
#endif

#endif
