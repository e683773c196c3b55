#pragma once
// Number texts written by the program ("%.13g" and friends) come from here, never
// from the C runtime's printf, whose output differs between MinGW and glibc.
#include <string>

namespace tolvane::text {

// The text printf("%.13g", value) gives in the C locale on glibc: two-digit
// minimum exponent, round-half-even on the exact binary value, "inf"/"nan".
std::string formatG13(double value);

// As formatG13 with another significant-digit count (1..17).
std::string formatGeneral(double value, int significantDigits);

}  // namespace tolvane::text
