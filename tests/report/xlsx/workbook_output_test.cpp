// The workbook asks for a table with its players as rows exactly when the
// table can be emitted so and its player columns would not fit a sheet.
#include "report/xlsx/workbook_output.h"

#include <gtest/gtest.h>

#include "report/tables/table_list.h"

namespace wus::xlsx {
namespace {

TEST(WorkbookOutputTest, PlayersAreRowsWhenTheirColumnsWouldNotFit) {
  const struct {
    const TableEntry& table;
    std::size_t players;
    SheetLimits limits;
    TableOrientation orientation;
  } cases[] = {
      // Label and overall column, then the players: 16,382 fit a sheet.
      {kWeaponKillTable, 16382, {}, TableOrientation::kAsReport},
      {kWeaponKillTable, 16383, {}, TableOrientation::kPlayersAsRows},
      {kAverageMoneyTable, 16383, {}, TableOrientation::kPlayersAsRows},
      {kWeaponEfficiencyTable, 8, {.columns = 10}, TableOrientation::kAsReport},
      {kWeaponEfficiencyTable, 9, {.columns = 10}, TableOrientation::kPlayersAsRows},
      {kAverageLifetimeTable, 1'000'000, {}, TableOrientation::kPlayersAsRows},
      // Tables without player columns never.
      {kFilesUsedTable, 1'000'000, {}, TableOrientation::kAsReport},
      {kRangeEffectivenessTable, 1'000'000, {}, TableOrientation::kAsReport},
      {kHitsByBoneTable, 1'000'000, {}, TableOrientation::kAsReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table.info.id << " with " << c.players << " players");
    XlsxOutput output(ReportTables(), c.players, c.limits);
    std::string error;
    ASSERT_TRUE(output.ok(&error)) << error;
    EXPECT_EQ(output.OrientationOf(c.table.info), c.orientation);
  }
}

TEST(WorkbookOutputTest, TheReportsTablesAndNoOther) {
  XlsxOutput output(AllTables(), 1);
  for (const TableEntry& entry : AllTables()) {
    EXPECT_EQ(output.Shows(entry.info), entry.info.inReport) << entry.info.id;
  }
  EXPECT_EQ(output.orderedBytes(), nullptr);
}

}  // namespace
}  // namespace wus::xlsx
