/*
 * Reduces an angle by whole turns, so -90 becomes 270 and yields exactly -1; cosine reuses this
 * with 90 degrees added.
 */
#include "fparser/degree_functions.h"

#include <cmath>

namespace wp::fparser {

double sinDegrees(double degrees) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  if (turn == 0 || turn == 180) return 0.0;
  if (turn == 90) return 1.0;
  if (turn == 270) return -1.0;
  return std::sin(turn * M_PI / 180.0);
}

double cosDegrees(double degrees) { return sinDegrees(degrees + 90.0); }

}  // namespace wp::fparser
