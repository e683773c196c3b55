#include "core/platform/dpi_scale.hpp"

#include <gtest/gtest.h>

namespace tolvane::platform {
namespace {

TEST(DpiScale, RoundsAsMulDivAndKeepsNoValue) {
    const struct {
        int size, dpi, scaled, back;
    } cases[] = {{40, 96, 40, 40},  {51, 144, 77, 51}, {101, 144, 152, 101}, {1, 144, 2, 1},
                 {40, 192, 80, 40}, {0, 144, 0, 0},    {-1, 144, -1, -1},    {-5, 192, -5, -5}};
    for (const auto& c : cases) {
        EXPECT_EQ(scaleToDpi(c.size, c.dpi), c.scaled) << c.size << "@" << c.dpi;
        EXPECT_EQ(scaleFromDpi(c.scaled, c.dpi), c.back) << c.size << "@" << c.dpi;
    }
}

}  // namespace
}  // namespace tolvane::platform
