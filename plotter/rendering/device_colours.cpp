/*
 * Chooses a drawing's grid colour and its curve colours; for the curves a metafile is tested
 * first, then a palette, and only then black-and-white printing.
 */
#include "rendering/device_colours.h"

#include "documents/program_settings.h"
#include "documents/document_reads.h"

inline namespace kv_rendering {

void kv_SetDeviceColours(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  const DrawDevice &device = context.device;
  const bool blackAndWhite = device.kind == DT_RASPRINTER && kv_ProgramSettings().PrintBW != 0;
  context.gridColour = device.Colour(blackAndWhite ? 0 : doc.GridColor);
  // PALETTEINDEX(k - 1) below maps curve 1 to entry 0, so the target's palette must hold the curve
  // colours in curve order.
  const bool paletted = !device.Metafile() && (GetDeviceCaps(context.target, RASTERCAPS) & RC_PALETTE) != 0;
  for (int k = 1; k <= kMaxCurves; ++k) {
    if (device.Metafile())
      context.curveColors[k] = device.Colour(doc.CurveColor[k]);
    else if (paletted)
      context.curveColors[k] = PALETTEINDEX(k - 1);
    else
      context.curveColors[k] =
          device.kind == DT_RASPRINTER && kv_ProgramSettings().PrintBW == 1 ? 0 : doc.CurveColor[k];
  }
}

}  // namespace kv_rendering
