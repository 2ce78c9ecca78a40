// The window's icons: an amplifier symbol, 16x16 and 32x32, as GIF images.
#pragma once

const unsigned char *small_icon_gif();
const unsigned char *big_icon_gif();
