#pragma once
// Sine, cosine and tangent built from basic arithmetic only, so that every build
// (whatever its C runtime's mathematical library) computes the same bits.
namespace tolvane::expressions {

// Sine of an angle in radians; within about one unit in the last place of the exact value.
double portableSine(double radians);

// Cosine of an angle in radians.
double portableCosine(double radians);

// Tangent of an angle in radians, as sine over cosine.
double portableTangent(double radians);

}  // namespace tolvane::expressions
