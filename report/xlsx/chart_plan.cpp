// Which table gets which chart, over which cells.
#include "report/xlsx/chart_plan.h"

#include <string_view>

namespace wus::xlsx {
namespace {

// "Попадания по дальности: оружие с наибольшим числом попаданий"
constexpr std::string_view kRangeChartTitle =
    "\xcf\xee\xef\xe0\xe4\xe0\xed\xe8\xff \xef\xee \xe4\xe0\xeb\xfc\xed\xee\xf1\xf2\xe8: "
    "\xee\xf0\xf3\xe6\xe8\xe5 \xf1 \xed\xe0\xe8\xe1\xee\xeb\xfc\xf8\xe8\xec "
    "\xf7\xe8\xf1\xeb\xee\xec "
    "\xef\xee\xef\xe0\xe4\xe0\xed\xe8\xe9";

constexpr std::uint32_t kNone = SheetSummary::kNone;

// The overall column against the row labels: in the report's orientation
// the data rows' first two cells, with players as rows the heading row and
// the total row after their first cells.
std::optional<ChartPlan> OverallChart(const SheetSummary& sheet, ChartKind kind) {
  ChartPlan plan;
  plan.kind = kind;
  plan.title = sheet.table->title;
  if (sheet.columns < 2) return std::nullopt;
  if (sheet.orientation == TableOrientation::kAsReport) {
    if (sheet.firstData == kNone) return std::nullopt;
    plan.categories = {sheet.firstData, 0, sheet.lastData, 0};
    plan.series.push_back({{sheet.firstData, 1, sheet.lastData, 1}, std::nullopt});
  } else {
    if (sheet.heading == kNone || sheet.total == kNone) return std::nullopt;
    plan.categories = {sheet.heading, 1, sheet.heading, sheet.columns - 1};
    plan.series.push_back({{sheet.total, 1, sheet.total, sheet.columns - 1}, std::nullopt});
  }
  return plan;
}

// The busiest rows against the distance headings.
std::optional<ChartPlan> BusiestRowsChart(const SheetSummary& sheet) {
  if (sheet.columns < 2 || sheet.heading == kNone || sheet.busiest.empty()) return std::nullopt;
  ChartPlan plan;
  plan.kind = ChartKind::kLine;
  plan.title = kRangeChartTitle;
  plan.categories = {sheet.heading, 1, sheet.heading, sheet.columns - 1};
  for (const BusyRow& row : sheet.busiest) {
    plan.series.push_back(
        {{row.row, 1, row.row, sheet.columns - 1}, CellRange{row.row, 0, row.row, 0}});
  }
  return plan;
}

}  // namespace

std::optional<ChartPlan> PlanChart(const SheetSummary& sheet, SheetLimits limits) {
  const std::string_view id = sheet.table->id;
  std::optional<ChartPlan> plan;
  if (id == "kills") {
    plan = OverallChart(sheet, ChartKind::kBar);
  } else if (id == "money" || id == "lifetime") {
    plan = OverallChart(sheet, ChartKind::kColumn);
  } else if (id == "range") {
    plan = BusiestRowsChart(sheet);
  }
  if (!plan) return plan;
  plan->fromZero = !sheet.negative;
  const bool roomBeside = sheet.columns + 1 < limits.columns;
  const bool roomBelow = sheet.rows + 1 < limits.rows;
  if (roomBeside && (sheet.rows > sheet.columns || !roomBelow)) {
    plan->anchorRow = 1;
    plan->anchorColumn = sheet.columns + 1;
  } else if (roomBelow) {
    plan->anchorRow = sheet.rows + 1;
    plan->anchorColumn = 1;
  } else {
    plan->anchorRow = 1;  // a sheet full both ways: over the table
    plan->anchorColumn = 1;
  }
  return plan;
}

}  // namespace wus::xlsx
