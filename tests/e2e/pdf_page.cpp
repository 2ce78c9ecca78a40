/*
 * Has pdftoppm write a PPM beside the PDF, then parses its header and packs each pixel into one
 * 0xRRGGBB number.
 */
#include "pdf_page.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

Pixels RenderPdfPage(const std::string &pdf, int dpi) {
  const std::string prefix = pdf + ".page";
  const std::string command =
      "timeout 60 pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf + "' '" + prefix + "' 2>/dev/null";
  Pixels p;
  if (std::system(command.c_str()) != 0) return p;
  std::ifstream in(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> p.width >> p.height >> maxval;
  // Exactly one whitespace byte ends the header; skipping more could swallow pixel bytes that look
  // like blanks.
  in.get();
  if (magic != "P6" || maxval != 255) return Pixels{};
  std::vector<unsigned char> rgb(static_cast<size_t>(p.width) * p.height * 3);
  in.read(reinterpret_cast<char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  // Bytes 18, 52, 86 become 0x123456.
  for (size_t k = 0; k + 2 < rgb.size(); k += 3) p.rgb.push_back((rgb[k] << 16) | (rgb[k + 1] << 8) | rgb[k + 2]);
  std::filesystem::remove(prefix + ".ppm");
  return p;
}
