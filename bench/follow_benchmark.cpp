// Figures for the offset expression evaluator and title patterns: the work of one
// placement and one title test, and the worst cases the bounds allow.
#include <benchmark/benchmark.h>

#include <string>

#include "core/expressions/expression.hpp"
#include "core/expressions/offset_expression.hpp"
#include "core/patterns/title_pattern.hpp"

namespace {

using tolvane::expressions::evaluateExpression;

void placementOffset(benchmark::State& state) {
    for (auto _ : state) {
        std::string x = tolvane::expressions::substituteOffsetVariables("x+mw-w/2", tolvane::expressions::OffsetAxis::X,
                                                                        -8, 1936, 120);
        std::string y = tolvane::expressions::substituteOffsetVariables(
            "y+mh/2-h/2+sin(30)", tolvane::expressions::OffsetAxis::Y, 10, 1048, 400);
        benchmark::DoNotOptimize(evaluateExpression(x, false));
        benchmark::DoNotOptimize(evaluateExpression(y, false));
    }
}
BENCHMARK(placementOffset);

std::string longExpression(std::size_t pieces, const std::string& piece) {
    std::string text = "1";
    for (std::size_t i = 0; i < pieces; ++i) text += piece;
    return text;
}

void longSum(benchmark::State& state) {
    std::string text = longExpression(static_cast<std::size_t>(state.range(0)), "+1.5*2");
    for (auto _ : state) benchmark::DoNotOptimize(evaluateExpression(text, false));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(longSum)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void nestedGroups(benchmark::State& state) {
    std::size_t depth = static_cast<std::size_t>(state.range(0));
    std::string text = std::string(depth, '(') + "1" + longExpression(depth, ")*2");
    for (auto _ : state) benchmark::DoNotOptimize(evaluateExpression(text, false));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(nestedGroups)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void functionCalls(benchmark::State& state) {
    std::string text = longExpression(static_cast<std::size_t>(state.range(0)), "+sin(30)");
    for (auto _ : state) benchmark::DoNotOptimize(evaluateExpression(text, false));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(functionCalls)->Arg(10000)->Unit(benchmark::kMillisecond);

void titleMatch(benchmark::State& state, std::u16string pattern, std::u16string title) {
    tolvane::patterns::TitlePattern titlePattern;
    for (auto _ : state) {
        benchmark::DoNotOptimize(titlePattern.execute(pattern, title));
        benchmark::DoNotOptimize(titlePattern.matchCount());
    }
}

std::u16string repeated(std::u16string_view piece, std::size_t times) {
    std::u16string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

BENCHMARK_CAPTURE(titleMatch, dialogTitle, u"^(Brush|Pen) Settings?$|\u8BB0\u4E8B\u672C", u"Brush Settings");
BENCHMARK_CAPTURE(titleMatch, longTitleLiteral, u"notepad", repeated(u"x", 100000) + u" Notepad")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleMatch, longTitleClass, u"[0-9]+ pages", repeated(u"ab", 50000) + u" 12 pages")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleMatch, cappedBacktracking, u"(a+)+b", repeated(u"a", 40))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleMatch, cappedLongTitle, u".*z", repeated(u"a", 100000))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
