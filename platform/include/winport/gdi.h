/* GDI: device contexts, objects, drawing, bitmaps, regions, palettes, fonts and text. */
#ifndef WINPORT_GDI_H
#define WINPORT_GDI_H

#include "gdi_objects.h"
#include "gdi_dc.h"
#include "gdi_draw.h"
#include "gdi_text.h"

#endif
