// The stage list and the result list of a calculation, and the routines that build and free them.
#pragma once

#include <cstdint>

namespace tavrin {

// Marker values, compared for equality.
inline constexpr double not_given = -999.765;  // saturation or output power not given
inline constexpr double passive_point = 169;   // intercept and compression points of a passive stage

enum LinearityClass : std::int32_t { Linear = 1, Compressing = 2, NotLinear = 3, Saturated = 4 };

inline constexpr int chain_name_length = 20;

// One stage of the chain (stage list) or one stage after the calculation (result list).
struct ChainElement {
  char name[chain_name_length + 1];
  double Powin;
  double gain;
  double NF;
  double IIP3;
  double OP1dB;
  double Psat;
  double Pout;
  std::int32_t linearity;
  ChainElement *next;
};

extern ChainElement *start;    // head of the stage list
extern ChainElement *end_ds;   // head of the result list
extern ChainElement *current;  // tail of the stage list while it is built; walking pointer otherwise
extern double Pin;             // input power of the chain, dBm
extern double freq_start;      // frequency of the system table (not used by the calculation)
extern double IM3;             // third-order intermodulation of the chain, dBc
extern int results_ready;
extern int numcomp;

// Appends one stage; its Powin is Pin for the first stage, 0 for the others. Returns 1.
int dochain_element(const char *name, double gain, double NF, double IIP3, double OP1dB, double Psat, double Pout);

void dochain_result(const char *name, double Powin, double gain, double NF, double IIP3, double OP1dB, double Psat,
                    double Pout, int linearity);

// which < 1: frees both lists; otherwise the result list only. Leaves current null.
void free_mem(int which);

// 1 when two stages of the (non-empty) stage list have the same stored name.
int doubled_names();

}  // namespace tavrin
