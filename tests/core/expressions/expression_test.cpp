#include "core/expressions/expression.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::expressions {
namespace {

struct ExpressionCase {
    const char* text;
    const char* expected;
};

void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class EvaluateInDegrees : public testing::TestWithParam<ExpressionCase> {};

TEST_P(EvaluateInDegrees, GivesTheResultText) {
    EXPECT_EQ(evaluateExpression(GetParam().text, false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluateInDegrees,
                         testing::Values(ExpressionCase{"1936+-8-43", "1885"}, ExpressionCase{"100-(20+30)*2", "0"},
                                         ExpressionCase{"(1+2)*(3+4)", "21"}, ExpressionCase{"-8", "-8"},
                                         ExpressionCase{"12.5", "12.5"}, ExpressionCase{"2.50+1", "3.5"},
                                         ExpressionCase{"1+.5+1", "2.5"}, ExpressionCase{"10/3", "3.333333333333"},
                                         ExpressionCase{"10/3*3", "9.999999999999"}, ExpressionCase{"6/2*3", "9"},
                                         ExpressionCase{"5--3", "8"}, ExpressionCase{"1+-6", "-5"},
                                         ExpressionCase{"0/5", "0"}, ExpressionCase{"0.00000001/5", "0"},
                                         ExpressionCase{"968", "968"}, ExpressionCase{"1+2*3-4/2", "5"}));

// Powers group from the left; a leading minus belongs to the base, any later minus is an operator.
INSTANTIATE_TEST_SUITE_P(Powers, EvaluateInDegrees,
                         testing::Values(ExpressionCase{"2^3^2", "64"}, ExpressionCase{"-2^2", "4"},
                                         ExpressionCase{"0-2^2", "-4"}, ExpressionCase{"2*-3^2", "-18"},
                                         ExpressionCase{"2^-1", "0.5"}, ExpressionCase{"1+2^3*2", "17"},
                                         ExpressionCase{"4^0.5", "2"}));

// Unknown characters are deleted; unmatched parentheses too; a backslash ends the expression.
INSTANTIATE_TEST_SUITE_P(OddText, EvaluateInDegrees,
                         testing::Values(ExpressionCase{"x+mw", "0"}, ExpressionCase{"", ""},
                                         ExpressionCase{"2 \xC3\x97 3", "23"}, ExpressionCase{"((2+3)*2", "10"},
                                         ExpressionCase{"2+3)*2", "8"}, ExpressionCase{"7\\2+1", "7\\\\\\\\"},
                                         ExpressionCase{"7\\(2+1)", "7\\\\\\\\"}, ExpressionCase{"  -8 ", "-8"},
                                         ExpressionCase{"5*", "0"}, ExpressionCase{"-", "-"},
                                         ExpressionCase{"2.5.5+1", "3.5"}, ExpressionCase{"1+5.", "6"},
                                         ExpressionCase{"\xB1\xED+1", "1"}));

INSTANTIATE_TEST_SUITE_P(Functions, EvaluateInDegrees,
                         testing::Values(ExpressionCase{"sin(30)", "0.499999999987"}, ExpressionCase{"sin(90)", "1"},
                                         ExpressionCase{"SIN(30)", "30"}, ExpressionCase{"ctg(45)", "1.000000000045"},
                                         ExpressionCase{"tg(45)", "0.9999999999551"},
                                         ExpressionCase{"cos(0)*100", "100"}, ExpressionCase{"sin()5", "5"},
                                         ExpressionCase{"ssin()in(90)", "1"},
                                         ExpressionCase{"sin((1+2)*3)", "0.1570078687244"},
                                         ExpressionCase{"10+sin(30)*2", "10.99999999997"},
                                         ExpressionCase{"ctg(45)+tg(45)", "2"}));

// Angles of any size give the same digits on every build (the Windows build runs this table too).
INSTANTIATE_TEST_SUITE_P(LargeAngles, EvaluateInDegrees,
                         testing::Values(ExpressionCase{"sin(-390)", "-0.4999999998315"},
                                         ExpressionCase{"cos(123456789)", "-0.9876979730055"},
                                         ExpressionCase{"tg(89.9999)", "572943.0568218"},
                                         ExpressionCase{"sin(10^32)", "-0.9809707734468"}));

// Values whose "%.13g" text has an exponent are carried on in positional form.
INSTANTIATE_TEST_SUITE_P(
    ExponentValues, EvaluateInDegrees,
    testing::Values(ExpressionCase{"sin(180)", "0.00000000008979318433952"},
                    ExpressionCase{"sin(180)*1000000000000", "89.79318433952"},
                    ExpressionCase{"10^13", "10000000000000"}, ExpressionCase{"10^13+1", "10000000000000"},
                    ExpressionCase{"10^15/10^14", "10"}, ExpressionCase{"2^-20*2^20", "0.9999999999999"},
                    ExpressionCase{"0.00001*3", "0.00003"}, ExpressionCase{"-(10^20)", "-100000000000000000000"}));

struct FailureCase {
    const char* text;
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << '"' << c.text << "\" (" << c.reason << ')'; }

class EvaluationFails : public testing::TestWithParam<FailureCase> {};

TEST_P(EvaluationFails, GivesAnEmptyResult) { EXPECT_EQ(evaluateExpression(GetParam().text, false), ""); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationFails,
    testing::Values(FailureCase{"5/0", "division by zero"}, FailureCase{"5/0.00000001", "divisor below the limit"},
                    FailureCase{"5/-0.0000001", "divisor at the limit"}, FailureCase{"5/", "missing divisor"},
                    FailureCase{"()", "empty parentheses"}, FailureCase{"1+(abc)", "group left empty"},
                    FailureCase{"ctg(0)", "infinite function value"}, FailureCase{"sin(30", "no closing parenthesis"},
                    FailureCase{"1+cos(", "no closing parenthesis"}, FailureCase{"sin(())", "failing argument"},
                    FailureCase{"2*(3/0)+1", "failure inside a group"},
                    FailureCase{"(-8)^0.5", "power that is not a real number"},
                    FailureCase{"10^400", "power out of range"}, FailureCase{"0^-1", "power of zero to a negative"}));

TEST(EvaluateInRadians, TakesAnglesAsTheyStand) {
    EXPECT_EQ(evaluateExpression("sin(0)", true), "0");
    EXPECT_EQ(evaluateExpression("cos(0)", true), "1");
    EXPECT_EQ(evaluateExpression("sin(1)", true), "0.8414709848079");
}

TEST(EvaluatePasses, EachPassCanBeCalledAlone) {
    EXPECT_EQ(applyFunctions("sin(90)+1", false), "2");
    EXPECT_EQ(evaluateParentheses("(2+3)*(1+1)"), "10");
    // Flat evaluation knows no parentheses: they are left where they stand.
    EXPECT_EQ(evaluateFlat("3*4"), "12");
    EXPECT_EQ(evaluateFlat("a+2"), "2");
    EXPECT_EQ(evaluateFlat("1+2 "), "3 ");
}

TEST(EvaluateLongText, ReturnsForDeeplyNestedAndLongInput) {
    std::string nested(100000, '(');
    nested += "1";
    nested += std::string(100000, ')');
    EXPECT_EQ(evaluateExpression(nested, false), "1");

    std::string sum = "0";
    for (int i = 0; i < 50000; ++i) sum += "+1";
    EXPECT_EQ(evaluateExpression(sum, false), "50000");

    std::string calls;
    for (int i = 0; i < 20000; ++i) calls += "sin(90)*";
    calls += "1";
    EXPECT_EQ(evaluateExpression(calls, false), "1");

    std::string letters(200000, 'q');
    letters += "7";
    EXPECT_EQ(evaluateExpression(letters, false), "7");
}

}  // namespace
}  // namespace tolvane::expressions
