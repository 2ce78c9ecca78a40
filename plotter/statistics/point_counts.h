// How many points each curve of a document holds, told in information boxes.
#ifndef KORVEX_STATISTICS_POINT_COUNTS_H
#define KORVEX_STATISTICS_POINT_COUNTS_H

#include <string>
#include <vector>

#include <winport.h>

inline namespace kv_statistics {

// The texts of the boxes for the counts of curves 1..n: one sentence when three or more curves hold as many points,
// else "N(k)=count" items three to a line, a box holding at most 508 characters of them.
std::vector<std::string> kv_PointCountTexts(const std::vector<int> &counts);

// Shows the boxes for document n over the owner; nothing for a document without curves.
void kv_ShowPointCounts(int n, HWND owner);

}  // namespace kv_statistics

#endif
