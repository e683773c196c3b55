#include "core/expressions/offset_parts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expressions/expression.hpp"

namespace tolvane::expressions {
namespace {

std::string kindName(OffsetPartKind kind) {
    switch (kind) {
        case OffsetPartKind::OtherAxisName:
            return "other";
        case OffsetPartKind::UnknownName:
            return "name";
        case OffsetPartKind::WrongCase:
            return "case";
        case OffsetPartKind::UnknownFunction:
            return "function";
        case OffsetPartKind::Exponent:
            return "exponent";
        case OffsetPartKind::UnknownCharacter:
            return "character";
        case OffsetPartKind::UnmatchedOpen:
            return "open";
        case OffsetPartKind::UnmatchedClose:
            return "close";
        case OffsetPartKind::CutArgument:
            return "cut";
        case OffsetPartKind::Backslash:
            return "backslash";
    }
    return "?";
}

struct PartsCase {
    const char* expression;
    OffsetAxis axis;
    std::vector<std::string> parts;  // "kind position text", then the name meant for a name in the wrong case
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.expression; }

class OffsetParts : public testing::TestWithParam<PartsCase> {};

TEST_P(OffsetParts, NamesWhatTheBarDropsOrCuts) {
    std::vector<std::string> found;
    for (const OffsetPart& part : unexpectedOffsetParts(GetParam().expression, GetParam().axis))
        found.push_back(kindName(part.kind) + " " + std::to_string(part.position) + " " + part.text +
                        (part.known.empty() ? "" : " " + part.known));
    EXPECT_EQ(found, GetParam().parts);
}

constexpr OffsetAxis X = OffsetAxis::X;
constexpr OffsetAxis Y = OffsetAxis::Y;

INSTANTIATE_TEST_SUITE_P(
    Texts, OffsetParts,
    testing::Values(PartsCase{"x+mw-w-24", X, {}}, PartsCase{"y + mh/2 - h/2", Y, {}},
                    PartsCase{"sin(30)*x+ctg(45)-tg(10)+cos(0)", X, {}}, PartsCase{"(x+(mw))*2", X, {}},
                    PartsCase{"x+mww-w", X, {"name 2 mww"}}, PartsCase{"x-w-2O", X, {"name 5 O"}},
                    PartsCase{"abs(x)", X, {"function 0 abs("}}, PartsCase{"SIN(30)+x", X, {"case 0 SIN( sin("}},
                    PartsCase{"xsin(30)", X, {"name 0 x"}}, PartsCase{"x+mh", X, {"other 2 mh"}},
                    PartsCase{"y+h+w", Y, {"other 4 w"}}, PartsCase{"x+1e3", X, {"exponent 2 1e3"}},
                    PartsCase{"x+2.5E2", X, {"exponent 2 2.5E2"}}, PartsCase{"x+50%", X, {"character 4 %"}},
                    PartsCase{"x+\xA3\xAB"
                              "5",
                              X,
                              {"character 2 \xA3\xAB"}},
                    PartsCase{"(x+mw", X, {"open 0 ("}}, PartsCase{"x+mw)-w", X, {"close 4 )"}},
                    PartsCase{"((x)", X, {"open 0 ("}}, PartsCase{"sin((1+2)*3)+x", X, {"cut 0 sin((1+2)"}},
                    PartsCase{"x\\2+w", X, {"backslash 1 \\2+w"}}, PartsCase{"X+Mw", X, {"case 0 X x", "case 2 Mw mw"}},
                    PartsCase{"x+mw-W-24px", X, {"case 5 W w", "name 9 px"}},
                    PartsCase{"Y+MH-Cos(0)+X", Y, {"case 0 Y y", "case 2 MH mh", "case 5 Cos( cos(", "name 12 X"}},
                    PartsCase{"x+SINE(30)", X, {"function 2 SINE("}}));

// The names reported as known are exactly those the bar replaces and calls.
TEST(OffsetParts, KnownNamesAreTheSubstitutedAndCalledOnes) {
    EXPECT_EQ(std::vector<std::string_view>(offsetVariableNames(X).begin(), offsetVariableNames(X).end()),
              (std::vector<std::string_view>{"x", "mw", "w"}));
    EXPECT_EQ(substituteOffsetVariables("y+mh+h", Y, 1, 2, 3), "1+2+3");
    for (std::string_view call : functionCallNames()) {
        EXPECT_NE(evaluateExpression(std::string(call) + "30)", false), "30") << call;
    }
}

}  // namespace
}  // namespace tolvane::expressions
