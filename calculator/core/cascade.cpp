/*
 * Sends the input power through the stage list, each stage's output being the next one's input,
 * and records every stage in the result list. Output powers are linear at low input and follow a
 * fitted compression model above it, while noise figure and intercept point use the plain gains.
 * calculate needs a non-empty stage list and an empty result list, since results are appended.
 */
#include "cascade.h"

#include <cmath>
#include <cstring>

#include "status.h"
#include "trace.h"

namespace tavrin {

namespace {

// Gives the first match, so names must be unique or a later stage is calculated with an earlier
// one's values.
const ChainElement *find_stage(const char *name) {
  for (const ChainElement *s = start; s != nullptr; s = s->next)
    if (std::strcmp(s->name, name) == 0) return s;
  return nullptr;
}

double db_to_ratio(double db) { return std::pow(10.0, db / 10.0); }

// Compression model: output (dBm) for the input y with saturation Ps, gain G and smoothness n.
double model(double y, double Ps, double G, double n) {
  // For small f the result tends to y + G, for large f to Ps; a larger n sharpens the knee between
  // them.
  const double f = std::pow(10.0, n * (y - Ps + G) / 10.0);
  return Ps + (10.0 / n) * std::log10(f / (f + 1.0));
}

}  // namespace

double calc_Pout_comp(const char *name, double x) {
  const ChainElement *stage = find_stage(name);
  const double G = stage->gain;
  const double P1 = stage->OP1dB;
  double Ps = stage->Psat;
  const double IP1 = P1 + 1.0 - G;

  if (x <= IP1 - 5.0) {
    trace("calc_Pout_comp:%s is linear or passive", name);
    trace("calc_Pout_comp:Pout = Powin(%f)+Glin(%f)", x, G);
    return x + G;
  }
  if (Ps == not_given || Ps == 0.0) Ps = P1 + 5.0;

  // Fit n so that the model passes through the compression point; the step is halved at the first move and at
  // every change of direction.
  double n = 2.0;
  double step = 0.2;
  bool down = false;
  bool up = false;
  double h = model(IP1, Ps, G, n);
  while (std::fabs(h - P1) > 0.01) {
    // Too high an output at IP1 means too sharp a knee, so n falls.
    if (h - P1 > 0) {
      if (!down) {
        step /= 2.0;
        down = true;
        up = false;
      }
      n -= step;
    } else {
      if (!up) {
        step /= 2.0;
        up = true;
        down = false;
      }
      n += step;
    }
    if (n <= 0 || n > 100) {
      trace("calc_Pout_comp: ERROR, n parameter out of range");
      status_text = fit_error_text;
      return 0.0;
    }
    h = model(IP1, Ps, G, n);
  }

  // K is how far the model misses the linear output 5 dB below IP1. It is added whole there and
  // fades to nothing at IP1, so the curve joins the linear branch without a jump: with IP1 = -9, x
  // = -11.5 gets half of K.
  const double K = (IP1 - 5.0 + G) - model(IP1 - 5.0, Ps, G, n);
  double Pout = model(x, Ps, G, n);
  if (x < IP1) Pout += ((IP1 - x) / 5.0) * K;
  if (Pout > Ps) Pout = Ps;
  return Pout;
}

LinearityClass calc_Linearity(const char *name, double Pout) {
  const ChainElement *stage = find_stage(name);
  const double P1 = stage->OP1dB;
  if (P1 == passive_point) return Linear;
  const double Ps = stage->Psat == not_given ? P1 + 5.0 : stage->Psat;
  trace("calc_Linearity: Powoutc=%.3f, Pone=%.3f, Psat=%.3f", Pout, P1, Ps);
  // With P1 = 10 and Ps = 15 the classes change at 5, 10 and 12.5.
  if (Pout < P1 - 5.0) return Linear;
  if (P1 - 5.0 <= Pout && Pout < P1) return Compressing;
  if (P1 <= Pout && Pout < (P1 + Ps) / 2.0) return NotLinear;
  return Saturated;
}

double calculate_nf(const char *name) {
  const ChainElement *s = start;
  double F = db_to_ratio(s->NF);
  double Gp = db_to_ratio(s->gain);
  while (std::strcmp(s->name, name) != 0 && s->next != nullptr) {
    s = s->next;
    // Gp must be multiplied after this step: it still holds only the gain ahead of the stage.
    F += (db_to_ratio(s->NF) - 1.0) / Gp;
    Gp *= db_to_ratio(s->gain);
  }
  return 10.0 * std::log10(F);
}

double calculate_iip3(const char *name) {
  const ChainElement *s = start;
  double Gp = db_to_ratio(s->gain);
  double X = 1.0 / db_to_ratio(s->IIP3);
  while (std::strcmp(s->name, name) != 0 && s->next != nullptr) {
    s = s->next;
    X += Gp / db_to_ratio(s->IIP3);
    Gp *= db_to_ratio(s->gain);
  }
  return 10.0 * std::log10(1.0 / X);
}

int calculate() {
  trace("calculate:entering");
  const ChainElement *s = start;
  double x = calc_Pout_comp(s->name, Pin);
  int linearity = calc_Linearity(s->name, x);
  double g = s->gain;
  if (x - Pin != g) g = x - Pin;
  dochain_result(s->name, Pin, g, s->NF, s->IIP3, 0, 0, x, linearity);
  double last_iip3 = s->IIP3;

  for (s = s->next; s != nullptr; s = s->next) {
    g += s->gain;
    const double nf = calculate_nf(s->name);
    const double iip3 = calculate_iip3(s->name);
    trace("calculating(1) %s: Powin=%.3f, totgain=%.3f", s->name, x, g);
    const double Pout = calc_Pout_comp(s->name, x);
    linearity = calc_Linearity(s->name, Pout);
    // Swaps the nominal gain for the one reached under compression: gain 20 with x = -10 and Pout
    // = 9.2 counts as 19.2.
    if (Pout - x != s->gain) g = g - s->gain + (Pout - x);
    trace("calculating(4) %s: Powin=%.3f, totgain=%.3f, Pout=%.3f", s->name, x, g, Pout);
    dochain_result(s->name, x, g, nf, iip3, 0, 0, Pout, linearity);
    x = Pout;
    last_iip3 = iip3;
  }
  // Pin = -30 and an intercept point of -5 give -50.
  IM3 = 2.0 * (Pin - last_iip3);
  return 0;
}

}  // namespace tavrin
