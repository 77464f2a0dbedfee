// The workbook's charts, planned from what a sheet came to (SheetSummary):
//   - kills per weapon: horizontal bars of the overall column;
//   - hits by distance: a line per weapon for the (at most five) weapon rows
//     with the most hits;
//   - average money and average lifetime per team: a column per team of
//     the overall column.
// The other tables have none. A chart refers to its own sheet's cells, so
// that it follows the sheet when it is edited. It stands beside its table
// when the table is taller than wide, else below it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/xlsx/sheet_writer.h"

namespace wus::xlsx {

// Cells from (firstRow, firstColumn) to (lastRow, lastColumn), inclusive.
struct CellRange {
  std::uint32_t firstRow = 0;
  std::uint32_t firstColumn = 0;
  std::uint32_t lastRow = 0;
  std::uint32_t lastColumn = 0;

  bool operator==(const CellRange&) const = default;
};

struct ChartSeries {
  CellRange values;
  // The cell that names the series; none for a chart of one series.
  std::optional<CellRange> name;
};

enum class ChartKind { kBar, kColumn, kLine };

struct ChartPlan {
  ChartKind kind = ChartKind::kBar;
  std::string title;  // code page 1251
  CellRange categories;
  std::vector<ChartSeries> series;
  // The value axis starts at 0, unless some value is below it.
  bool fromZero = true;
  // The cell the chart's top left corner stands on.
  std::uint32_t anchorRow = 0;
  std::uint32_t anchorColumn = 0;
};

// Returns the chart of the sheet `summary` describes, if its table has one
// and the sheet holds something to show; the chart's corner stays within
// `limits`.
std::optional<ChartPlan> PlanChart(const SheetSummary& summary, SheetLimits limits = {});

}  // namespace wus::xlsx
