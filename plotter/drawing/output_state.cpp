#include "drawing/output_state.h"

DeviceMetrics g_DeviceMetrics;
int32_t g_BitmapDrawing;
int32_t g_HiDpiOn;
double g_HiDpiFactor = 1.0;
int32_t g_HiDpiResolution;
RECT g_CropRect;
int32_t g_CropRectValid;

DrawRequest kv_PublishedRequest(HDC target, HDC reference, const RECT &rect) {
  DrawRequest request;
  request.target = target;
  request.reference = reference;
  request.rect = rect;
  request.purpose = g_BitmapDrawing != 0 ? DrawPurpose::Picture : DrawPurpose::Window;
  request.device.kind = g_OutputKind;
  request.device.metrics = g_DeviceMetrics;
  request.device.hiDpiResolution = g_HiDpiOn != 0 ? g_HiDpiResolution : 0;
  return request;
}
