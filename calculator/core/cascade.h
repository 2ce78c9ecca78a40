// The cascade calculation over the stage list: output power with compression and saturation, working-point
// classes, cumulative gain, cascaded noise figure and intercept point, intermodulation.
#pragma once

#include "chain.h"

namespace tavrin {

inline constexpr const char *fit_error_text = "ERROR(125): Please report to Tavrin Development team";

// Output power (dBm) of the stage called name for the input power Powin (dBm); 0.0 after a failed fit.
double calc_Pout_comp(const char *name, double Powin);

LinearityClass calc_Linearity(const char *name, double Pout);

// Cascaded noise figure (dB) and input intercept point (dBm) from the first stage through the one called name.
double calculate_nf(const char *name);
double calculate_iip3(const char *name);

// Runs the cascade over the stage list, builds the result list and sets IM3. Returns 0.
int calculate();

}  // namespace tavrin
