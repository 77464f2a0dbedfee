// One table as one sheet of the workbook. The first row holds the table's
// title (with a note when its players are rows, or when it did not fit);
// the table's rows follow one sheet row each, in order: the heading row, the
// data and total rows, a block's name, and an empty row for a break. Texts
// are strings, counters and ratios numbers (sheet_text.h); a number that
// nothing stands behind still shows 0, as in the report.
//
// A sheet holds at most 1,048,576 rows of 16,384 cells. Cells past the last
// column are left out; rows past the last but one are left out and the last
// row says how many. Each row goes to the SheetTarget as it arrives, so the
// writer holds one row (and one more near the last row), never a table.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/tables/table.h"

namespace wus::xlsx {

struct SheetLimits {
  std::uint32_t rows = 1'048'576;
  std::uint32_t columns = 16'384;
};

// How a row looks: the title, headings (and a block's name), data, totals.
enum class RowStyle : std::uint8_t { kTitle, kHeading, kData, kTotal };

struct SheetCell {
  enum class Kind : std::uint8_t {
    kText,   // `text`, UTF-8 as sheet_text.h escapes it
    kCount,  // `number`, an integer
    kRatio,  // `number`, shown with two decimals
  };
  Kind kind = Kind::kText;
  std::string_view text;
  double number = 0;
};

// A data row with a large sum of counts, for a chart of the busiest rows.
struct BusyRow {
  std::uint32_t row = 0;  // sheet row
  std::uint64_t sum = 0;  // of its counts after the first column
};

// What a sheet came to, once its last row is written.
struct SheetSummary {
  const TableInfo* table = nullptr;
  TableOrientation orientation = TableOrientation::kAsReport;
  std::uint32_t rows = 0;     // rows used, the title's included
  std::uint32_t columns = 0;  // cells of the widest row written
  // Sheet rows of the first heading row and the first total row; kNone if
  // there is none. Data rows lie from firstData to lastData (kNone: none).
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t heading = kNone;
  std::uint32_t total = kNone;
  std::uint32_t firstData = kNone;
  std::uint32_t lastData = kNone;
  // The characters of the widest cell of each column, the title left out.
  std::vector<std::uint16_t> widths;
  // The data rows with the largest sums of counts, largest first (the
  // earlier row first among equals); rows whose counts sum to 0 are not
  // among them.
  std::vector<BusyRow> busiest;
  // Whether any number of the sheet is below 0.
  bool negative = false;
  // What did not fit: rows left out, and the most cells left out of a row.
  std::uint64_t rowsLeftOut = 0;
  std::uint64_t cellsLeftOut = 0;
};

// Where a sheet's rows go.
class SheetTarget {
 public:
  virtual ~SheetTarget() = default;
  // Writes sheet row `row`; rows come in increasing order. The cells and
  // their texts are valid only during the call.
  virtual void WriteRow(std::uint32_t row, RowStyle style, std::span<const SheetCell> cells) = 0;
  // Called once, after the last row.
  virtual void Finish(const SheetSummary& summary) = 0;
};

// How many busiest rows a summary keeps.
inline constexpr std::size_t kBusiestRows = 5;

class SheetWriter final : public RowSink {
 public:
  // `target` must outlive the writer.
  explicit SheetWriter(SheetTarget& target, SheetLimits limits = {})
      : target_(target), limits_(limits) {}

  void Begin(const TableInfo& table, TableOrientation orientation) override;
  void Add(const Row& row) override;
  void End() override;

 private:
  // A row made ready for the target: its cells and the texts they view.
  struct PreparedRow {
    RowKind kind = RowKind::kData;
    RowStyle style = RowStyle::kData;
    std::vector<SheetCell> cells;
    std::string texts;
    std::vector<std::size_t> textEnds;  // where each text cell's text ends
    std::vector<std::uint16_t> widths;  // of each cell, in characters
    std::uint64_t sum = 0;              // of its counts after the first cell
    bool negative = false;              // a number below 0
  };

  void WriteTitle(std::size_t firstRowCells);
  void Prepare(const Row& row, PreparedRow* prepared);
  void Write(std::uint32_t sheetRow, const PreparedRow& prepared);

  SheetTarget& target_;
  SheetLimits limits_;
  SheetSummary summary_;
  bool titleWritten_ = false;
  std::uint32_t next_ = 1;  // the next free sheet row
  PreparedRow row_;
  // The row that took the last sheet row, written at the end unless more
  // rows follow (then the last row says how many were left out).
  PreparedRow last_;
  bool lastHeld_ = false;
};

}  // namespace wus::xlsx
