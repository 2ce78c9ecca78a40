// Touchstone two-port files (.s2p): the reader, its point list and the gain of an S-parameter stage.
#pragma once

#include <string>

// One frequency point; magnitudes in dB, angles as the file gives them (radians for real-imaginary files).
struct S2pPoint {
  double freq;
  double s11_db;
  double s11_ang;
  double s21_db;
  double s21_ang;
  double s12_db;
  double s12_ang;
  double s22_db;
  double s22_ang;
  S2pPoint *next;
};

inline constexpr double s2p_gain_missing = 123.45;  // gain of an S-parameter stage whose file gives none

inline constexpr const char *s2p_partial_text = "WARNING: errors found or NF parameters ignored in s2p file reading";

extern S2pPoint *s2p_start;
extern int s2p_count;
extern int s2p_unit;   // 1 Hz, 10 kHz, 100 MHz, 1000 GHz, 0 none
extern int s2p_in_db;  // value format of the last option line that named one
extern int s2p_in_ri;

// 0 nothing usable read, 1 every data line read, 2 points read and a later line unusable.
int leggi_s2p(const char *path);

void append_s2p_point(double freq, double s11_db, double s11_ang, double s21_db, double s21_ang, double s12_db,
                      double s12_ang, double s22_db, double s22_ang);

void free_s2p();

// Gain (dB) of an S-parameter stage: the S12 magnitude at the frequency 1 of the file's unit, 123.45 when there
// is none. Sets status_text to the reader's outcome.
double getgainfromfile(const std::string &path);
