#include "core/text/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tolvane::text {
namespace {

struct FormatCase {
    double value;
    const char* expected;
};

class FormatG13 : public testing::TestWithParam<FormatCase> {};

// The texts glibc's printf("%.13g") gives; the Windows runtime's differ (three-digit
// exponents), which is why every build formats through this routine.
TEST_P(FormatG13, MatchesTheCLibraryFormat) { EXPECT_EQ(formatG13(GetParam().value), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Values, FormatG13,
                         testing::Values(FormatCase{0.0, "0"}, FormatCase{-0.0, "-0"}, FormatCase{1.5, "1.5"},
                                         FormatCase{100, "100"}, FormatCase{0.1, "0.1"},
                                         FormatCase{1.0 / 3, "0.3333333333333"}, FormatCase{2.0 / 3, "0.6666666666667"},
                                         FormatCase{1e13, "1e+13"}, FormatCase{1234567890123.0, "1234567890123"},
                                         FormatCase{12345678901234.0, "1.234567890123e+13"}, FormatCase{1e-5, "1e-05"},
                                         FormatCase{0.0001, "0.0001"}, FormatCase{1e100, "1e+100"},
                                         FormatCase{-2.5e-300, "-2.5e-300"}, FormatCase{0.5, "0.5"},
                                         FormatCase{5e-324, "4.940656458412e-324"},
                                         FormatCase{std::numeric_limits<double>::infinity(), "inf"},
                                         FormatCase{-std::numeric_limits<double>::infinity(), "-inf"},
                                         FormatCase{std::numeric_limits<double>::quiet_NaN(), "nan"}));

}  // namespace
}  // namespace tolvane::text
