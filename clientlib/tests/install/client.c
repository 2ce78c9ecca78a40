/* A C client built against the installed library: the records have their sizes, and calls that fail before they
   reach a plotter give their results. */
#include <korvexlib.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void expect(int condition, const char *what) {
  if (!condition) {
    fprintf(stderr, "failed: %s\n", what);
    ++failures;
  }
}

int main(void) {
  KorvexPlotHeader header;
  KORVEX_METRICS metrics;
  double x[2] = {0, 1}, y[2] = {0, 1};
  expect(sizeof(KorvexPlotHeader) == 14520 && sizeof(KorvexPlotHeader2) == 1620 && sizeof(KorvexPlotHeader3) == 13720 &&
             sizeof(AddDataHeader) == 16 && sizeof(KORVEX_METRICS) == 120,
         "record sizes");
  expect(Korvex_SetErrorMethod(0) == 0, "Korvex_SetErrorMethod");
  expect(Korvex_SetTimeout(1500) == 1500, "Korvex_SetTimeout");
  memset(&header, 0, sizeof header);
  header.Version = 7;
  expect(Korvex_Plot8(&header, x, y, NULL) == -4, "Korvex_Plot8 with a bad version");
  expect(Korvex_GetBitmap(0, 10, 10) == NULL, "Korvex_GetBitmap of document 0");
  memset(&metrics, 0, sizeof metrics);
  metrics.Size = sizeof metrics;
  expect(Korvex_GetPlotMetrics(-1, &metrics) == -6, "Korvex_GetPlotMetrics of document -1");
  expect(Korvex_Disconnect() == 0, "Korvex_Disconnect without a conversation");
  if (failures == 0) printf("C client: ok\n");
  return failures == 0 ? 0 : 1;
}
