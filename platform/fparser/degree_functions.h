// Sine and cosine of angles in degrees, exact at the multiples of 90 degrees.
#ifndef WINPORT_FPARSER_DEGREE_FUNCTIONS_H
#define WINPORT_FPARSER_DEGREE_FUNCTIONS_H

namespace wp::fparser {

double sinDegrees(double degrees);
double cosDegrees(double degrees);

}  // namespace wp::fparser

#endif
