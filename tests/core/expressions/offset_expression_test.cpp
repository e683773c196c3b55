#include "core/expressions/offset_expression.hpp"

#include <gtest/gtest.h>

#include "core/expressions/expression.hpp"

namespace tolvane::expressions {
namespace {

TEST(SubstituteOffsetVariables, ReplacesTargetNamesBeforeTheBarName) {
    EXPECT_EQ(substituteOffsetVariables("x+mw", OffsetAxis::X, -8, 1936, 120), "-8+1936");
    EXPECT_EQ(substituteOffsetVariables("x-w", OffsetAxis::X, 300, 800, 120), "300-120");
    EXPECT_EQ(substituteOffsetVariables("y+mh-h", OffsetAxis::Y, 10, 600, 400), "10+600-400");
    // Only the names of the axis are replaced, case-sensitively.
    EXPECT_EQ(substituteOffsetVariables("y+X+mw+w", OffsetAxis::X, 1, 2, 3), "y+X+2+3");
    EXPECT_EQ(substituteOffsetVariables("x+mw", OffsetAxis::Y, 1, 2, 3), "x+mw");
}

struct CoordinateCase {
    const char* result;
    std::int32_t expected;
};

class OffsetCoordinate : public testing::TestWithParam<CoordinateCase> {};

TEST_P(OffsetCoordinate, ReadsTheLeadingNumberTruncated) {
    EXPECT_EQ(offsetCoordinate(GetParam().result), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetCoordinate,
                         testing::Values(CoordinateCase{"1928", 1928}, CoordinateCase{"-8", -8},
                                         CoordinateCase{"12.9", 12}, CoordinateCase{"-12.9", -12},
                                         CoordinateCase{"", 0}, CoordinateCase{"abc", 0}, CoordinateCase{"7\\\\\\", 7},
                                         CoordinateCase{"16777217", 16777216},
                                         CoordinateCase{"99999999999", 2147483647},
                                         CoordinateCase{"-99999999999", -2147483647 - 1},
                                         CoordinateCase{"0.00000000008979318433952", 0}));

TEST(OffsetPlacement, MaximisedTargetOnTheRight) {
    std::string text = substituteOffsetVariables("x+mw", OffsetAxis::X, -8, 1936, 120);
    EXPECT_EQ(offsetCoordinate(evaluateExpression(text, false)), 1928);
}

}  // namespace
}  // namespace tolvane::expressions
