// What the end-to-end check (check_workbook.py, cell for cell against the
// report) cannot reach cheaply: rows and cells past a sheet's last are left
// out and said so, widths stop at a limit, the summary names the busiest
// rows for the charts, and a ratio without digits stays its text.
#include "report/xlsx/sheet_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace wus::xlsx {
namespace {

struct RecordedCell {
  SheetCell::Kind kind;
  std::string text;
  double number;
  bool operator==(const RecordedCell&) const = default;
};

struct RecordedRow {
  std::uint32_t row;
  RowStyle style;
  std::vector<RecordedCell> cells;
};

class RecordingTarget final : public SheetTarget {
 public:
  void WriteRow(std::uint32_t row, RowStyle style, std::span<const SheetCell> cells) override {
    if (!rows.empty()) {
      EXPECT_GT(row, rows.back().row) << "rows out of order";
    }
    RecordedRow& recorded = rows.emplace_back(RecordedRow{row, style, {}});
    for (const SheetCell& cell : cells) {
      recorded.cells.push_back({cell.kind, std::string(cell.text), cell.number});
    }
  }
  void Finish(const SheetSummary& done) override {
    ++finished;
    summary = done;
  }

  // The text of row `row`'s first cell, or "" if the row was not written.
  std::string FirstText(std::uint32_t row) const {
    for (const RecordedRow& recorded : rows) {
      if (recorded.row == row && !recorded.cells.empty()) return recorded.cells[0].text;
    }
    return "";
  }

  std::vector<RecordedRow> rows;
  SheetSummary summary;
  int finished = 0;
};

constexpr TableInfo kTable{.id = "kills", .textTitle = "", .title = "Kills", .text = {}};

RecordedCell Text(std::string text) { return {SheetCell::Kind::kText, std::move(text), 0}; }
RecordedCell Count(double value) { return {SheetCell::Kind::kCount, "", value}; }

// Feeds `rows` (a kind and its cells each) as one table.
void Feed(SheetWriter& writer, const std::vector<std::pair<RowKind, std::vector<Cell>>>& rows,
          TableOrientation orientation = TableOrientation::kAsReport,
          const TableInfo& table = kTable) {
  writer.Begin(table, orientation);
  for (const auto& [kind, cells] : rows) writer.Add(Row{kind, kNoItem, cells});
  writer.End();
}

TEST(SheetWriterTest, RowsPastTheLastAreLeftOutAndCounted) {
  const struct {
    int rows;               // data rows given
    std::uint32_t written;  // sheet rows written, title included
    std::string last;       // the last row's first cell
    std::uint64_t leftOut;
  } cases[] = {
      {3, 4, "r2", 0},  // one row to spare
      {4, 5, "r3", 0},  // the last row is a table row
      {5, 5, "Строк, не поместившихся на лист: 2", 2},
      {40, 5, "Строк, не поместившихся на лист: 37", 37},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    RecordingTarget target;
    SheetWriter writer(target, SheetLimits{.rows = 5, .columns = 10});
    std::vector<std::string> labels;
    for (int i = 0; i < c.rows; ++i) labels.push_back("r" + std::to_string(i));
    writer.Begin(kTable, TableOrientation::kAsReport);
    for (const std::string& label : labels) {
      const Cell cells[] = {Cell::Text(label), Cell::Count(1)};
      writer.Add(Row{RowKind::kData, kNoItem, cells});
    }
    writer.End();
    EXPECT_EQ(target.summary.rows, c.written);
    EXPECT_EQ(target.rows.back().row, c.written - 1);
    EXPECT_EQ(target.rows.back().cells[0].text, c.last);
    EXPECT_EQ(target.summary.rowsLeftOut, c.leftOut);
    if (c.leftOut > 0) {
      EXPECT_EQ(target.summary.lastData, 3u);
    }
  }
}

TEST(SheetWriterTest, CellsPastTheLastColumnAreLeftOutAndCounted) {
  RecordingTarget target;
  SheetWriter writer(target, SheetLimits{.rows = 100, .columns = 3});
  Feed(writer,
       {
           {RowKind::kHeading,
            {Cell::Text(""), Cell::Text("a"), Cell::Text("b"), Cell::Text("c"), Cell::Text("d")}},
           {RowKind::kData,
            {Cell::Text("x"), Cell::Count(1), Cell::Count(2), Cell::Count(3), Cell::Count(4)}},
       });
  EXPECT_EQ(target.FirstText(0), "Kills (столбцов, не поместившихся на лист: 2)");
  EXPECT_EQ(target.rows[2].cells, (std::vector<RecordedCell>{Text("x"), Count(1), Count(2)}));
  EXPECT_EQ(target.summary.columns, 3u);
  EXPECT_EQ(target.summary.cellsLeftOut, 2u);
}

TEST(SheetWriterTest, WidthsAreTheWidestTextsUpToALimit) {
  RecordingTarget target;
  SheetWriter writer(target);
  const std::string longName(200, 'n');
  Feed(writer, {
                   {RowKind::kHeading, {Cell::Text(""), Cell::Text("ab")}},
                   {RowKind::kData, {Cell::Text(longName), Cell::Count(123456)}},
                   {RowKind::kData, {Cell::Text("x"), Cell::Ratio(-0.5), Cell::Count(7)}},
               });
  EXPECT_EQ(target.summary.widths, (std::vector<std::uint16_t>{60, 6, 1}));
  EXPECT_TRUE(target.summary.negative);
}

TEST(SheetWriterTest, TheBusiestDataRowsByTheirCounts) {
  RecordingTarget target;
  SheetWriter writer(target);
  std::vector<std::pair<RowKind, std::vector<Cell>>> rows = {
      {RowKind::kHeading, {Cell::Text(""), Cell::Text("0"), Cell::Text("1")}}};
  // Sheet rows 2 to 9; a row's sum is of every count after its label.
  const std::uint32_t sums[][2] = {
      {1, 1}, {0, 0}, {5, 0}, {1, 1}, {3, 3}, {4000000000u, 4000000000u}, {0, 2}, {1, 0}};
  for (const auto& sum : sums) {
    rows.push_back({RowKind::kData, {Cell::Text("w"), Cell::Count(sum[0]), Cell::Count(sum[1])}});
  }
  rows.push_back({RowKind::kTotal, {Cell::Text("Total"), Cell::Count(999), Cell::Count(999)}});
  Feed(writer, rows);
  std::vector<std::pair<std::uint32_t, std::uint64_t>> busiest;
  for (const BusyRow& row : target.summary.busiest) busiest.emplace_back(row.row, row.sum);
  EXPECT_EQ(busiest, (std::vector<std::pair<std::uint32_t, std::uint64_t>>{
                         {7, 8000000000u}, {6, 6}, {4, 5}, {2, 2}, {5, 2}}));
}

TEST(SheetWriterTest, ARatioWithoutDigitsIsItsText) {
  RecordingTarget target;
  SheetWriter writer(target);
  Feed(writer,
       {{RowKind::kData, {Cell::Text("x"), Cell::Ratio(std::numeric_limits<double>::infinity())}}});
  EXPECT_EQ(target.rows[1].cells, (std::vector<RecordedCell>{Text("x"), Text("inf")}));
}

}  // namespace
}  // namespace wus::xlsx
