#include "core/expressions/trigonometry.hpp"

#include <cmath>
#include <limits>

namespace tolvane::expressions {
namespace {

// Polynomial kernels on [-pi/4, pi/4] (coefficients of the freely distributed fdlibm);
// y is the low part of the reduced argument x + y.
double kernelSine(double x, double y) {
    constexpr double S1 = -1.66666666666666324348e-01;
    constexpr double S2 = 8.33333333332248946124e-03;
    constexpr double S3 = -1.98412698298579493134e-04;
    constexpr double S4 = 2.75573137070700676789e-06;
    constexpr double S5 = -2.50507602534068634195e-08;
    constexpr double S6 = 1.58969099521155010221e-10;
    double z = x * x;
    double w = z * z;
    double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    double v = z * x;
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double kernelCosine(double x, double y) {
    constexpr double C1 = 4.16666666666666019037e-02;
    constexpr double C2 = -1.38888888888741095749e-03;
    constexpr double C3 = 2.48015872894767294178e-05;
    constexpr double C4 = -2.75573143513906633035e-07;
    constexpr double C5 = 2.08757232129817482790e-09;
    constexpr double C6 = -1.13596475577881948265e-11;
    double z = x * x;
    double w = z * z;
    double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    double hz = 0.5 * z;
    w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

struct Reduced {
    int quadrant;  // the argument is quadrant * pi/2 + high + low, modulo 2 pi
    double high;
    double low;
};

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kHalfPiHead = 1.57079632673412561417e+00;  // pi/2 to 33 bits
constexpr double kHalfPiTail = 6.07710050650619224932e-11;  // pi/2 - kHalfPiHead
constexpr double kQuarterPi = 7.85398163397448278999e-01;
// Below this, multiples of kHalfPiHead are exact products.
constexpr double kModerateArgument = 524288.0 * 1.57079632679489655800e+00;

// Subtracts the nearest multiple of pi/2 as a head (exact product and difference)
// and a tail. Larger arguments first lose multiples of pi/2 with 20 significant
// bits, whose head products and differences are exact too; accuracy fades as the
// argument grows (nothing of the true angle is left near 1e22), but the value stays
// in range and the same on every build.
Reduced reduce(double x) {
    if (std::fabs(x) <= kQuarterPi) return {0, x, 0.0};
    int quadrant = 0;
    while (std::fabs(x) > kModerateArgument) {
        int exponent = 0;
        std::frexp(x * kTwoOverPi, &exponent);
        double unit = std::ldexp(1.0, exponent - 20);
        double n = std::floor(x * kTwoOverPi / unit) * unit;
        x -= n * kHalfPiHead;
        x -= n * kHalfPiTail;
        quadrant += static_cast<int>(std::fmod(n, 4.0));
    }
    double n = std::floor(x * kTwoOverPi + 0.5);
    double head = x - n * kHalfPiHead;
    double tail = n * kHalfPiTail;
    double high = head - tail;
    double low = (head - high) - tail;
    quadrant += static_cast<int>(std::fmod(n, 4.0));
    return {((quadrant % 4) + 4) % 4, high, low};
}

}  // namespace

double portableSine(double radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<double>::quiet_NaN();
    Reduced r = reduce(radians);
    switch (r.quadrant) {
        case 0:
            return kernelSine(r.high, r.low);
        case 1:
            return kernelCosine(r.high, r.low);
        case 2:
            return -kernelSine(r.high, r.low);
        default:
            return -kernelCosine(r.high, r.low);
    }
}

double portableCosine(double radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<double>::quiet_NaN();
    Reduced r = reduce(radians);
    switch (r.quadrant) {
        case 0:
            return kernelCosine(r.high, r.low);
        case 1:
            return -kernelSine(r.high, r.low);
        case 2:
            return -kernelCosine(r.high, r.low);
        default:
            return kernelSine(r.high, r.low);
    }
}

double portableTangent(double radians) { return portableSine(radians) / portableCosine(radians); }

}  // namespace tolvane::expressions
