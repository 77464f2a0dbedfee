// Four tables have a chart over their own cells: the kills and the two
// team averages their overall column (as the report lays them out, or with
// players as rows), the range table its busiest rows. A chart stands
// beside a tall table and below a wide one, never off the sheet.
#include "report/xlsx/chart_plan.h"

#include <gtest/gtest.h>

namespace wus::xlsx {
namespace {

constexpr TableInfo kKills{.id = "kills", .textTitle = "", .title = "", .text = {}};
constexpr TableInfo kMoney{.id = "money", .textTitle = "", .title = "", .text = {}};
constexpr TableInfo kLifetime{.id = "lifetime", .textTitle = "", .title = "", .text = {}};
constexpr TableInfo kRange{.id = "range", .textTitle = "", .title = "", .text = {}};
constexpr TableInfo kBones{.id = "bones", .textTitle = "", .title = "", .text = {}};

// A sheet of a title, a heading row, data rows 2 to 1 + `data` and a
// total row below them, `columns` wide.
SheetSummary Sheet(const TableInfo& table, std::uint32_t data, std::uint32_t columns,
                   TableOrientation orientation = TableOrientation::kAsReport) {
  SheetSummary sheet;
  sheet.table = &table;
  sheet.orientation = orientation;
  sheet.heading = 1;
  sheet.firstData = data > 0 ? 2 : SheetSummary::kNone;
  sheet.lastData = data > 0 ? 1 + data : SheetSummary::kNone;
  sheet.total = 2 + data;
  sheet.rows = 3 + data;
  sheet.columns = columns;
  return sheet;
}

TEST(ChartPlanTest, TheOverallColumnAgainstTheRowLabels) {
  const struct {
    const char* name;
    SheetSummary sheet;
    ChartKind kind;
    CellRange categories;
    CellRange values;
  } cases[] = {
      {"kills", Sheet(kKills, 30, 12), ChartKind::kBar, {2, 0, 31, 0}, {2, 1, 31, 1}},
      {"money", Sheet(kMoney, 3, 7), ChartKind::kColumn, {2, 0, 4, 0}, {2, 1, 4, 1}},
      {"lifetime", Sheet(kLifetime, 3, 7), ChartKind::kColumn, {2, 0, 4, 0}, {2, 1, 4, 1}},
      // Players as rows: the heading row names the weapons (teams), the
      // total row right under it holds the overall figures.
      {"kills, players as rows",
       [] {
         SheetSummary sheet = Sheet(kKills, 20000, 41, TableOrientation::kPlayersAsRows);
         sheet.total = 2;
         return sheet;
       }(),
       ChartKind::kBar,
       {1, 1, 1, 40},
       {2, 1, 2, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ChartPlan> plan = PlanChart(c.sheet);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->kind, c.kind);
    EXPECT_EQ(plan->categories, c.categories);
    ASSERT_EQ(plan->series.size(), 1u);
    EXPECT_EQ(plan->series[0].values, c.values);
    EXPECT_FALSE(plan->series[0].name);
    EXPECT_TRUE(plan->fromZero);
  }
}

TEST(ChartPlanTest, ValuesBelowZeroLetTheAxisFindItsStart) {
  SheetSummary sheet = Sheet(kMoney, 3, 5);
  sheet.negative = true;
  const std::optional<ChartPlan> plan = PlanChart(sheet);
  ASSERT_TRUE(plan);
  EXPECT_FALSE(plan->fromZero);
}

TEST(ChartPlanTest, TheBusiestRangeRowsAgainstTheDistances) {
  SheetSummary sheet = Sheet(kRange, 50, 101);
  sheet.total = SheetSummary::kNone;
  sheet.rows = 52;
  sheet.busiest = {{9, 100}, {3, 50}};
  const std::optional<ChartPlan> plan = PlanChart(sheet);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->kind, ChartKind::kLine);
  EXPECT_EQ(plan->categories, (CellRange{1, 1, 1, 100}));
  ASSERT_EQ(plan->series.size(), 2u);
  EXPECT_EQ(plan->series[0].values, (CellRange{9, 1, 9, 100}));
  EXPECT_EQ(plan->series[0].name, (CellRange{9, 0, 9, 0}));
  EXPECT_EQ(plan->series[1].values, (CellRange{3, 1, 3, 100}));
}

TEST(ChartPlanTest, NothingToShowNoChart) {
  const struct {
    const char* name;
    SheetSummary sheet;
  } cases[] = {
      {"a table without a chart", Sheet(kBones, 10, 10)},
      {"no data rows", Sheet(kKills, 0, 12)},
      {"no overall column", Sheet(kMoney, 3, 1)},
      {"no hits at any distance", Sheet(kRange, 10, 20)},
      {"players as rows without a total row",
       [] {
         SheetSummary sheet = Sheet(kMoney, 3, 4, TableOrientation::kPlayersAsRows);
         sheet.total = SheetSummary::kNone;
         return sheet;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PlanChart(c.sheet));
  }
}

TEST(ChartPlanTest, BesideATallTableBelowAWideOne) {
  const struct {
    const char* name;
    std::uint32_t rows, columns;
    std::uint32_t anchorRow, anchorColumn;
  } cases[] = {
      {"wide", 6, 40, 7, 1},
      {"tall", 500, 4, 1, 5},
      {"square", 10, 10, 11, 1},
      {"tall and as wide as a sheet", 20, 16383, 21, 1},
      {"wide and as tall as a sheet", 1048575, 9, 1, 10},
      {"full both ways", 1048576, 16384, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetSummary sheet = Sheet(kKills, 3, c.columns);
    sheet.rows = c.rows;
    const std::optional<ChartPlan> plan = PlanChart(sheet);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->anchorRow, c.anchorRow);
    EXPECT_EQ(plan->anchorColumn, c.anchorColumn);
  }
}

}  // namespace
}  // namespace wus::xlsx
