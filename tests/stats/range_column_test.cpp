// The distance column of a hit is the floor of the distance in double
// precision: a distance just below a whole number stays in the column below
// it, where single precision would round it up into the next.
#include <gtest/gtest.h>

#include "stats/hit_summary.h"

namespace wus {
namespace {

TEST(RangeColumnTest, TheDistanceIsTakenInDoublePrecision) {
  const struct {
    std::array<float, 3> from, to;
    std::uint32_t column;
  } cases[] = {
      // 2.99999993 in double; 3.0 when squared, summed and rooted in float.
      {{0, 0, 0}, {0.40309274196624756f, 2.9727959632873535f, 0}, 2},
      {{0.40309274196624756f, 0, 1}, {0, 2.9727959632873535f, 1}, 2},
      {{0, 0, 0}, {3, 4, 0}, 5},
      {{1, 1, 1}, {1, 1, 1}, 0},
      {{0, 0, 0}, {0, 0, 1022.99994f}, 1022},
      {{0, 0, 0}, {0, 0, 1023}, 1023},
      {{-1e30f, 0, 0}, {1e30f, 0, 0}, 1023},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(RangeColumn(c.from, c.to), std::optional<std::uint32_t>(c.column));
  }
}

}  // namespace
}  // namespace wus
