// A table's rows as a sheet's rows.
#include "report/xlsx/sheet_writer.h"

#include <algorithm>
#include <string>

#include "report/text/cell_text.h"
#include "report/xlsx/sheet_text.h"

namespace wus::xlsx {
namespace {

// " (игроки по строкам: столько столбцов на лист не помещается)"
constexpr std::string_view kPlayersAsRowsNote =
    " (\xe8\xe3\xf0\xee\xea\xe8 \xef\xee \xf1\xf2\xf0\xee\xea\xe0\xec: "
    "\xf1\xf2\xee\xeb\xfc\xea\xee "
    "\xf1\xf2\xee\xeb\xe1\xf6\xee\xe2 \xed\xe0 \xeb\xe8\xf1\xf2 \xed\xe5 "
    "\xef\xee\xec\xe5\xf9\xe0\xe5\xf2\xf1\xff)";
// " (столбцов, не поместившихся на лист: N)"
constexpr std::string_view kColumnsLeftOutNote =
    " (\xf1\xf2\xee\xeb\xe1\xf6\xee\xe2, \xed\xe5 "
    "\xef\xee\xec\xe5\xf1\xf2\xe8\xe2\xf8\xe8\xf5\xf1\xff "
    "\xed\xe0 \xeb\xe8\xf1\xf2: ";
// "Строк, не поместившихся на лист: N"
constexpr std::string_view kRowsLeftOutNote =
    "\xd1\xf2\xf0\xee\xea, \xed\xe5 \xef\xee\xec\xe5\xf1\xf2\xe8\xe2\xf8\xe8\xf5\xf1\xff \xed\xe0 "
    "\xeb\xe8\xf1\xf2: ";

// The widest a column is made, in characters.
constexpr std::size_t kMaxWidth = 60;

// Maps a table row's kind to the look the target gives it: a block's name looks like a heading,
// and a break row takes the data style.
RowStyle StyleOf(RowKind kind) {
  switch (kind) {
    case RowKind::kHeading:
    case RowKind::kBlock:
      return RowStyle::kHeading;
    case RowKind::kTotal:
      return RowStyle::kTotal;
    case RowKind::kData:
    case RowKind::kBreak:
      break;
  }
  return RowStyle::kData;
}

// Keeps `row` among the `kBusiestRows` rows with the largest sums.
void Rank(std::vector<BusyRow>* busiest, BusyRow row) {
  // Rows whose counts sum to 0 never enter the list, so a sheet of zeros has no busiest rows.
  if (row.sum == 0) return;
  // upper_bound with a greater-than comparison finds the place after every row whose sum is equal
  // or larger, so the earlier of two equal rows stays first: with sums 9, 5, 5, a new 5 goes after
  // both fives.
  auto at = std::upper_bound(busiest->begin(), busiest->end(), row,
                             [](const BusyRow& a, const BusyRow& b) { return a.sum > b.sum; });
  // In a full list, a row that would land at the end would only be popped again, so it is dropped
  // here.
  if (at == busiest->end() && busiest->size() == kBusiestRows) return;
  busiest->insert(at, row);
  // Inserting into a full list pushes its smallest row off the end, so the list never holds more
  // than kBusiestRows.
  if (busiest->size() > kBusiestRows) busiest->pop_back();
}

}  // namespace

// Resets all per-table state so that one writer can take several tables in turn; sheet row 0 is
// kept for the title, so the table's rows start at 1.
void SheetWriter::Begin(const TableInfo& table, TableOrientation orientation) {
  summary_ = SheetSummary{};
  summary_.table = &table;
  summary_.orientation = orientation;
  titleWritten_ = false;
  next_ = 1;
  lastHeld_ = false;
}

// The title is written with the first row, or at End, because its note on columns left out needs
// the first row's cell count: a first row of 16,390 cells with 16,384 columns adds a note of 6.
void SheetWriter::WriteTitle(std::size_t firstRowCells) {
  std::string title(summary_.table->title);
  if (summary_.orientation == TableOrientation::kPlayersAsRows) title += kPlayersAsRowsNote;
  if (firstRowCells > limits_.columns) {
    title += kColumnsLeftOutNote;
    title += std::to_string(firstRowCells - limits_.columns) + ")";
  }
  std::string text;
  AppendCellText(&text, title);
  const SheetCell cell{SheetCell::Kind::kText, text, 0};
  // The cell views `text`, which lives until WriteRow returns, as the target's contract allows.
  target_.WriteRow(0, RowStyle::kTitle, std::span<const SheetCell>(&cell, 1));
  titleWritten_ = true;
}

// Makes the row ready without touching the target. All text cells append to one buffer, and cells
// are pointed into it only when it stops growing, because appending can move the buffer and leave
// earlier views dangling.
void SheetWriter::Prepare(const Row& row, PreparedRow* prepared) {
  prepared->style = StyleOf(row.kind);
  prepared->cells.clear();
  prepared->texts.clear();
  prepared->textEnds.clear();
  prepared->widths.clear();
  prepared->sum = 0;
  prepared->negative = false;
  // The summary keeps the most cells dropped from any one row, not a total over rows.
  const std::size_t count = std::min<std::size_t>(row.cells.size(), limits_.columns);
  if (row.cells.size() > count) {
    summary_.cellsLeftOut =
        std::max<std::uint64_t>(summary_.cellsLeftOut, row.cells.size() - count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Cell& cell = row.cells[i];
    SheetCell sheetCell;
    std::size_t width = 0;
    switch (cell.kind()) {
      case CellKind::kText:
        AppendCellText(&prepared->texts, cell.text());
        prepared->textEnds.push_back(prepared->texts.size());
        width = TextWidth(cell.text());
        break;
      case CellKind::kCount:
        sheetCell.kind = SheetCell::Kind::kCount;
        sheetCell.number = CountNumber(cell.count());
        width = CountWidth(cell.count());
        // The first cell is the row's label, so only counts after it go into the sum that ranks
        // busy rows.
        if (i > 0) prepared->sum += cell.count();
        break;
      case CellKind::kRatio:
        width = RatioWidth(cell.ratio());
        // A ratio that is not finite stays a text cell (the default kind) holding the report's own
        // text of it.
        if (RatioNumber(cell.ratio(), &sheetCell.number)) {
          sheetCell.kind = SheetCell::Kind::kRatio;
        } else {
          std::string shown;
          AppendFixedCell(&shown, cell.ratio());
          shown.pop_back();  // its tab
          prepared->texts += shown;
          prepared->textEnds.push_back(prepared->texts.size());
        }
        break;
    }
    // Text cells keep number 0, and the kind test keeps them out of the check anyway.
    if (sheetCell.kind != SheetCell::Kind::kText && sheetCell.number < 0) prepared->negative = true;
    prepared->cells.push_back(sheetCell);
    // Widths are capped at kMaxWidth (60), so the cast to 16 bits cannot overflow.
    prepared->widths.push_back(static_cast<std::uint16_t>(std::min(width, kMaxWidth)));
  }
  // The texts are complete: point the text cells at theirs.
  std::size_t text = 0;
  std::size_t start = 0;
  for (SheetCell& cell : prepared->cells) {
    if (cell.kind != SheetCell::Kind::kText) continue;
    // textEnds has one end per text cell, in cell order, so the counter walks them in step with
    // the text cells.
    const std::size_t end = prepared->textEnds[text++];
    cell.text = std::string_view(prepared->texts).substr(start, end - start);
    start = end;
  }
}

// Sends one prepared row to the target and folds it into the summary. A row with no cells, such as
// a break, is not sent but still uses its sheet row.
void SheetWriter::Write(std::uint32_t sheetRow, const PreparedRow& prepared) {
  if (!prepared.cells.empty()) target_.WriteRow(sheetRow, prepared.style, prepared.cells);
  summary_.columns = std::max(summary_.columns, static_cast<std::uint32_t>(prepared.cells.size()));
  summary_.negative = summary_.negative || prepared.negative;
  if (summary_.widths.size() < prepared.widths.size()) {
    summary_.widths.resize(prepared.widths.size(), 0);
  }
  for (std::size_t i = 0; i < prepared.widths.size(); ++i) {
    summary_.widths[i] = std::max(summary_.widths[i], prepared.widths[i]);
  }
  // Only the first heading row and the first total row are recorded.
  if (prepared.kind == RowKind::kHeading && summary_.heading == SheetSummary::kNone) {
    summary_.heading = sheetRow;
  }
  if (prepared.kind == RowKind::kTotal && summary_.total == SheetSummary::kNone) {
    summary_.total = sheetRow;
  }
  if (prepared.kind == RowKind::kData) {
    if (summary_.firstData == SheetSummary::kNone) summary_.firstData = sheetRow;
    summary_.lastData = sheetRow;
    Rank(&summary_.busiest, BusyRow{sheetRow, prepared.sum});
  }
}

// Rows go out while at least two sheet rows remain. With limits_.rows of 10, table rows take sheet
// rows 1 to 8; the next one is held for row 9, and any after it are only counted.
void SheetWriter::Add(const Row& row) {
  if (!titleWritten_) WriteTitle(row.cells.size());
  if (next_ + 1 < limits_.rows) {
    Prepare(row, &row_);
    row_.kind = row.kind;
    Write(next_++, row_);
  } else if (next_ + 1 == limits_.rows && !lastHeld_) {
    Prepare(row, &last_);
    last_.kind = row.kind;
    lastHeld_ = true;
  } else {
    ++summary_.rowsLeftOut;
  }
}

void SheetWriter::End() {
  // A table with no rows still gets its title row.
  if (!titleWritten_) WriteTitle(0);
  if (lastHeld_ && summary_.rowsLeftOut == 0) {
    Write(next_++, last_);
  } else if (lastHeld_) {
    ++summary_.rowsLeftOut;  // the held row gives its place to the note
    std::string text;
    // The count includes the held row, which gave up its place.
    AppendCellText(&text, std::string(kRowsLeftOutNote) + std::to_string(summary_.rowsLeftOut));
    const SheetCell cell{SheetCell::Kind::kText, text, 0};
    target_.WriteRow(next_++, RowStyle::kTotal, std::span<const SheetCell>(&cell, 1));
  }
  // next_ is the next free row, so this counts the title and every row used.
  summary_.rows = next_;
  target_.Finish(summary_);
}

}  // namespace wus::xlsx
