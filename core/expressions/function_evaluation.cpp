#include <algorithm>
#include <cmath>
#include <optional>

#include "core/expressions/expression.hpp"
#include "core/expressions/number_text.hpp"
#include "core/expressions/trigonometry.hpp"

namespace tolvane::expressions {
namespace {

// The value of pi the degree conversion uses; results depend on exactly this value.
constexpr double kDegreePi = 3.1415926535;

enum class Function { Sine, Cosine, Cotangent, Tangent };

struct FunctionName {
    std::string_view name;
    Function function;
};

// In this order, so that a "tg(" ending a "ctg(" is never taken as a tangent.
constexpr FunctionName kFunctions[] = {
    {"sin(", Function::Sine}, {"cos(", Function::Cosine}, {"ctg(", Function::Cotangent}, {"tg(", Function::Tangent}};
constexpr std::string_view kFunctionCallNames[] = {kFunctions[0].name, kFunctions[1].name, kFunctions[2].name,
                                                   kFunctions[3].name};

double functionValue(Function function, double angle) {
    switch (function) {
        case Function::Sine:
            return portableSine(angle);
        case Function::Cosine:
            return portableCosine(angle);
        case Function::Cotangent: {
            double tangent = portableTangent(angle);
            return tangent == 0 ? std::nan("") : 1 / tangent;
        }
        case Function::Tangent:
            return portableTangent(angle);
    }
    return std::nan("");
}

// Replaces every call of one function, first occurrence first. Calls are found left
// to right: text before a replaced call holds no further call, except where deleting
// an empty call joins the pieces of a name, which the search then looks at again.
std::optional<std::string> replaceCalls(std::string text, const FunctionName& function, bool radians) {
    const std::string_view name = function.name;
    std::string result;
    std::size_t from = 0;
    for (;;) {
        std::size_t call = text.find(name, from);
        if (call == std::string::npos) break;
        std::size_t close = text.find(')', call + name.size());
        if (close == std::string::npos) return std::nullopt;
        result.append(text, from, call - from);
        std::string_view argument(text.data() + call + name.size(), close - call - name.size());
        from = close + 1;
        if (argument.empty()) {
            std::size_t back = std::min(name.size() - 1, result.size());
            from -= back;
            text.replace(from, back, result, result.size() - back, back);
            result.resize(result.size() - back);
            continue;
        }
        std::string argumentValue = evaluateParentheses(argument);
        if (argumentValue.empty()) return std::nullopt;
        double angle = readLeadingNumber(argumentValue).value;
        if (!radians) angle = angle * kDegreePi / 180;
        std::optional<std::string> written = writeExpressionNumber(functionValue(function.function, angle));
        if (!written) return std::nullopt;
        result += *written;
    }
    result.append(text, from, std::string::npos);
    return result;
}

}  // namespace

std::span<const std::string_view> functionCallNames() { return kFunctionCallNames; }

std::string applyFunctions(std::string_view text, bool radians) {
    std::string current(text);
    for (const FunctionName& function : kFunctions) {
        std::optional<std::string> next = replaceCalls(std::move(current), function, radians);
        if (!next) return {};
        current = std::move(*next);
    }
    return evaluateParentheses(current);
}

std::string evaluateExpression(std::string_view text, bool radians) {
    std::string functionsApplied = applyFunctions(text, radians);
    if (functionsApplied.empty()) return {};
    return evaluateParentheses(functionsApplied);
}

}  // namespace tolvane::expressions
