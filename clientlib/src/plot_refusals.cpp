#include "plot_refusals.h"

const char *PlotRefusalText(DWORD reason) {
  switch (reason) {
    case 0x02:
      return "the grid has a single node along X or Y: a grid needs MaxCurves and MaxPoints of 1 or more (two nodes "
             "or more each way).";
    case 0x03:
      return "the grid's extents Xlo, Ylo, Xhi, Yhi must be numbers between -1e+150 and 1e+150, with Xlo apart "
             "from Xhi and Ylo apart from Yhi.";
    case 0x04: return "a value of the plot is NaN, infinite or outside -1e+150..1e+150.";
    case 0x05: return "a curve or group holds no values: each needs a point count (NP) of 1 or more.";
    case 0x06:
      return "the scattered points give no triangle mesh: fewer than three distinct points have finite X and Y, or "
             "they all lie on one line.";
    case 0x07: return "the record holds fewer bytes than its header and counts ask.";
    case 0x08: return "the data format is not one the plotter draws.";
    case 0x09: return "NumCurves must be 1 or more and at most MaxCurves.";
    case 0x0A: return "each point count NP must be 1 or more and at most MaxPoints.";
    case 0x0B: return "the header's version is not one the plotter reads.";
    case 0x0C: return "the plotter has no room for MaxCurves curves of MaxPoints points.";
    case 0x0D: return "no document is open for the command string.";
    case 0x0E: return "the command string is longer than the 32768 bytes the plotter takes.";
    case 0x0F: return "no NUL ends the command string.";
    case 0x10: return "the brackets or parentheses of the command string do not match.";
    case 0x11: return "a command of the command string could not be carried out.";
    case 0x12: return "the command string holds no command.";
    case 0x13: return "3D data with shaded bands cannot be saved as a metafile.";
    case 0x14: return "the file could not be written (the plotter's error log says why).";
    case 0x15: return "the file could not be written: the disk is full.";
    case 0x16: return "the folder does not exist.";
    default: return nullptr;
  }
}
