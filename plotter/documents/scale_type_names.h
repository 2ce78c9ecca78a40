// The scale types of XY documents (PlotDocument::ScaleType) by name: every comparison of a scale type names it.
#ifndef KORVEX_DOCUMENTS_SCALE_TYPE_NAMES_H
#define KORVEX_DOCUMENTS_SCALE_TYPE_NAMES_H

inline namespace kv_documents {

constexpr int kLinearScale = 1;                   // Linear X - Linear Y
constexpr int kLinearLogScale = 2;                // Linear X - Logarithmic Y
constexpr int kLogLinearScale = 3;                // Logarithmic X - Linear Y
constexpr int kLogLogScale = 4;                   // Logarithmic X - Logarithmic Y
constexpr int kTripartiteScale = 5;               // Tripartite Grid
constexpr int kLinearProbabilityScale = 6;        // Linear X - Probability Y
constexpr int kGrainSizeScale = 7;                // Grain Size Distribution
constexpr int kPolarScale = 8;                    // Polar Coordinates
constexpr int kBarChartScale = 9;                 // Bar Chart
constexpr int kLogProbabilityScale = 10;          // Logarithmic X - Probability Y
constexpr int kProbabilityLinearScale = 11;       // Probability X - Linear Y
constexpr int kProbabilityLogScale = 12;          // Probability X - Logarithmic Y
constexpr int kProbabilityProbabilityScale = 13;  // Probability X - Probability Y
constexpr int kTriangleScale = 14;                // Triangle Plot
constexpr int kHydraulicScale = 15;               // N1.85 Hydraulic curve
constexpr int kMercatorScale = 16;                // Mercator Projection

}  // namespace kv_documents

#endif
