// Rows to the report's lines.
#include "report/text/text_table_writer.h"

#include <algorithm>

#include "report/text/cell_text.h"

namespace wus {
namespace {

// Appends every cell followed by a tab; a text with its "." as "," when
// `commaText`.
void AppendCells(const Row& row, bool commaText, std::string* line) {
  for (const Cell& cell : row.cells) {
    switch (cell.kind()) {
      case CellKind::kText: {
        const std::size_t start = line->size();
        line->append(cell.text());
        if (commaText)
          std::replace(line->begin() + static_cast<std::ptrdiff_t>(start), line->end(), '.', ',');
        line->push_back('\t');
        break;
      }
      case CellKind::kCount:
        AppendCountCell(line, cell.count());
        break;
      case CellKind::kRatio:
        AppendFixedCell(line, cell.ratio(), ',');
        break;
    }
  }
}

// Drops the tab that follows the last cell, if there is one.
void DropLastTab(const Row& row, std::string* line) {
  if (!row.cells.empty()) line->pop_back();
}

}  // namespace

void TextTableWriter::Begin(const TableInfo& table, TableOrientation) {
  table_ = &table;
  wroteRow_ = false;
  out_.Write(table.textTitle);
}

void TextTableWriter::Add(const Row& row) {
  const TextLayout& layout = table_->text;
  wroteRow_ = true;
  line_.clear();
  switch (row.kind) {
    case RowKind::kHeading:
      if (!layout.headingShown) return;
      AppendCells(row, false, &line_);
      if (!layout.headingEndsWithTab) DropLastTab(row, &line_);
      break;
    case RowKind::kData:
    case RowKind::kTotal:
      if (layout.dataIndented) line_.push_back('\t');
      AppendCells(row, layout.labelTakesDecimalComma, &line_);
      if (!layout.dataEndsWithTab) DropLastTab(row, &line_);
      break;
    case RowKind::kBlock:
      AppendCells(row, false, &line_);
      DropLastTab(row, &line_);
      break;
    case RowKind::kBreak:
      break;
  }
  line_.push_back('\n');
  out_.Write(line_);
}

void TextTableWriter::End() {
  if (table_->text.endsWithEmptyLine && wroteRow_) out_.Write("\n");
  table_ = nullptr;
}

}  // namespace wus
