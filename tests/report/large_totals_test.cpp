// Counts whose sums reach 2^31 and more print as "%d" prints them, negative,
// byte for byte, in the report's total columns: two players' kills that sum
// past 2^31, and one player's purchases of 2^32 - 1.
#include <gtest/gtest.h>

#include "app/driver.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

TEST(LargeTotalsTest, TotalsOf2To31AndMorePrintNegative) {
  WusFile file = WorkedExample();
  file.players[0].weapons[0].record.numKills = 2147483647u;
  file.players[0].weapons[0].record.numBought = 4294967295u;
  WusPlayer second = file.players[0];
  second.record.name = "Ann";
  second.weapons[0].record.numKills = 7;
  second.weapons[0].record.numBought = 3;
  file.players.push_back(second);
  TempDir dir;
  StatsAggregate aggregate;
  LoadBytes(dir, "big.wus", EncodeWusFile(file), aggregate);
  const std::string report = WriteToString(WriteReport, aggregate);
  // The kills: total 2^31 + 6; the purchases: total 2^32 + 2, which wraps.
  EXPECT_NE(report.find(Cp1251("\tОбщее\tBob\tAnn\t\nA\t-2147483642\t2147483647\t7\t\n")),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(Cp1251("\tОбщая\tBob\tAnn\t\nA\t2\t-1\t3\t\n")), std::string::npos)
      << report;
}

}  // namespace
}  // namespace wus::test
