// The value texts of the one-dimensional plot options that document files and settings files share.
#ifndef KORVEX_FILES_STAT_VALUES_H
#define KORVEX_FILES_STAT_VALUES_H

#include <string>

#include "documents/plot_document.h"

inline namespace kv_files {

std::string kv_StatMeanFormatText(const PlotDocument &d);  // stat_meanformat
std::string kv_StatBoxText(const PlotDocument &d);         // stat_box
std::string kv_StatWhiskersText(const PlotDocument &d);    // stat_whiskers
std::string kv_StatOutliersText(const PlotDocument &d);    // stat_outliers
std::string kv_StatDotOptionsText(const PlotDocument &d);  // stat_dotoptions

}  // namespace kv_files

#endif
