// Conversions between the clipboard store's forms and what X clients exchange: text (Windows-1252 with CR LF and a
// NUL in the store; UTF-8 or Latin-1 with LF on the display) and pictures (a packed DIB in the store, PNG on the
// display). The display side comes from other programs: any bytes are taken without harm.
#pragma once

#include <string>

namespace wp::display {

// Store text up to its NUL, with its line ends made LF.
std::string storeTextToLines(const std::string &bytes);
// Text with LF or CR LF line ends as store text: CR LF line ends and a NUL.
std::string linesToStoreText(const std::string &text);
// A stored picture (a packed DIB) as PNG bytes; empty when it cannot be read.
std::string pictureAsPng(const std::string &dib);
// PNG bytes as a packed 32-bit bottom-up DIB; empty when they are not a PNG picture.
std::string pngAsPicture(const std::string &png);

}  // namespace wp::display
