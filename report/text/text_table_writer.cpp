// Rows to the report's lines.
#include "report/text/text_table_writer.h"

#include <cstring>

#include "report/text/cell_text.h"

namespace wus {

// Clears wroteRow_ for this table and writes the title bytes unchanged; the orientation makes no
// difference to the text.
void TextTableWriter::Begin(const TableInfo& table, TableOrientation) {
  table_ = &table;
  wroteRow_ = false;
  out_.Write(table.textTitle);
}

void TextTableWriter::Add(const Row& row) {
  const TextLayout& layout = table_->text;
  // Set before the hidden-heading return, so a heading that is not shown still counts as a row for
  // the empty line End writes.
  wroteRow_ = true;
  bool indented = false;
  bool commaText = false;
  bool endsWithTab = true;
  switch (row.kind) {
    case RowKind::kHeading:
      if (!layout.headingShown) return;
      endsWithTab = layout.headingEndsWithTab;
      break;
    case RowKind::kData:
    case RowKind::kTotal:
      indented = layout.dataIndented;
      commaText = layout.labelTakesDecimalComma;
      endsWithTab = layout.dataEndsWithTab;
      break;
    case RowKind::kBlock:
      endsWithTab = false;
      break;
    case RowKind::kBreak:
      break;
  }
  // Room for the longest line the cells can make, then written in place:
  // every cell and a tab, the tab after the last one dropped where the
  // line has none.
  std::size_t bound = 2;
  // bound starts at 2, for the indent tab and the newline. A count takes at most 11 characters
  // ("-2147483648") and a tab, and a text takes its bytes and a tab.
  for (const Cell& cell : row.cells) {
    switch (cell.kind()) {
      case CellKind::kText:
        bound += cell.text().size() + 1;
        break;
      case CellKind::kCount:
        bound += kCountCellBytes;
        break;
      case CellKind::kRatio:
        bound += FixedCellBytes(cell.ratio());
        break;
    }
  }
  char* const start = line_.Room(bound);
  char* p = start;
  if (indented) *p++ = '\t';
  for (const Cell& cell : row.cells) {
    switch (cell.kind()) {
      case CellKind::kText: {
        const std::string_view text = cell.text();
        std::memcpy(p, text.data(), text.size());
        // Only in data and total rows whose layout asks for it: every '.' in a text cell, such as
        // a label, becomes ','.
        if (commaText) std::replace(p, p + text.size(), '.', ',');
        p += text.size();
        *p++ = '\t';
        break;
      }
      case CellKind::kCount:
        p = WriteCountCell(p, cell.count());
        break;
      case CellKind::kRatio:
        p = WriteFixedCell(p, cell.ratio(), ',');
        break;
    }
  }
  // For example, cells "AK" and 3 give "AK\t3\t", and without the last tab "AK\t3\n". A row with
  // no cells is just the newline, after the indent tab if there is one.
  if (!endsWithTab && !row.cells.empty()) --p;
  *p++ = '\n';
  out_.Write(std::string_view(start, static_cast<std::size_t>(p - start)));
}

void TextTableWriter::End() {
  // The empty line comes only if Add ran since Begin. table_ is cleared, so the next Add needs a
  // new Begin.
  if (table_->text.endsWithEmptyLine && wroteRow_) out_.Write("\n");
  table_ = nullptr;
}

}  // namespace wus
