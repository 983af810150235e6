// Time units and the conversions between the program's time scales: Julian
// centuries since J2000.0 (T), Modified Julian Dates (MJD), days and seconds.
//
// The conversions are written out exactly as every caller evaluated them
// before, so that results stay the same to the last bit: centuries from an
// MJD as (mjd - 51544.5) / 36525, and back as 36525 * T + 51544.5.
#pragma once

namespace umbrax {

constexpr double MJD_J2000 = 51544.5;                 // MJD of J2000.0 (1 January 2000, 12:00)
constexpr double DAYS_PER_CENTURY = 36525;            // Julian century
constexpr double SECONDS_PER_DAY = 86400;             //
constexpr double MINUTES_PER_CENTURY = 52596000.0;    // DAYS_PER_CENTURY * 1440
constexpr double SECONDS_PER_CENTURY = 3155760000.0;  // DAYS_PER_CENTURY * SECONDS_PER_DAY
constexpr double JD_MINUS_MJD = 2400000.5;            // JD = MJD + JD_MINUS_MJD

// Takes an MJD; returns Julian centuries since J2000.0.
constexpr double mjdToCenturies(double mjd) {
  return (mjd - MJD_J2000) / DAYS_PER_CENTURY;
}

// Takes Julian centuries since J2000.0; returns the MJD.
constexpr double centuriesToMjd(double t) {
  return DAYS_PER_CENTURY * t + MJD_J2000;
}

}  // namespace umbrax
