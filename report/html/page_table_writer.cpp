// Rows to the page's JSON.
#include "report/html/page_table_writer.h"

#include "report/html/json_text.h"
#include "report/text/cell_text.h"

#include <algorithm>
#include <cstring>

namespace wus::html {
namespace {

// RowKind::kBreak, like any value not listed, falls through to '-'.
char KindLetter(RowKind kind) {
  switch (kind) {
    case RowKind::kHeading:
      return 'h';
    case RowKind::kData:
      return 'd';
    case RowKind::kTotal:
      return 't';
    case RowKind::kBlock:
      return 'b';
    case RowKind::kBreak:
      break;
  }
  return '-';
}

}  // namespace

// Writes the table's object up to its open rows array. The comma separates it from the previous
// table of the data, so only the table the constructor was told is first goes without. Resetting
// firstRow_ keeps a comma off this table's first row.
void PageTableWriter::Begin(const TableInfo& table, TableOrientation) {
  text_.clear();
  if (!first_) text_.push_back(',');
  text_.append("\n{\"id\":");
  AppendJsonString(&text_, table.id);
  text_.append(",\"title\":");
  AppendJsonString(&text_, table.title);
  firstPlayerColumn_ = table.firstPlayerColumn;
  text_.append(",\"players\":");
  // kNoPlayerColumns is written as null.
  if (table.firstPlayerColumn == kNoPlayerColumns) {
    text_.append("null");
  } else {
    AppendJsonNumber(&text_, table.firstPlayerColumn);
  }
  text_.append(",\"rows\":[");
  out_.Write(text_);
  firstRow_ = true;
}

void PageTableWriter::Add(const Row& row) {
  // A heading's player cells are the players' names, which the page takes
  // from the players table once rather than from every table.
  const std::size_t end = row.kind == RowKind::kHeading
                              ? std::min<std::size_t>(row.cells.size(), firstPlayerColumn_)
                              : row.cells.size();
  // Room for the longest text the cells can make, then written in place.
  std::size_t bound = 32;
  // For each cell the bound takes its worst case at either place it can land, the text list or a
  // pair (the skip number, the value and two commas). The 32 bytes to start with cover the row's
  // fixed bytes and its item.
  for (std::size_t i = 0; i < end; ++i) {
    const Cell& cell = row.cells[i];
    switch (cell.kind()) {
      case CellKind::kText:
        bound += JsonStringBytes(cell.text()) + kJsonCountBytes + 2;
        break;
      case CellKind::kCount:
        bound += 2 * kJsonCountBytes + 2;
        break;
      case CellKind::kRatio:
        bound += kJsonCountBytes + FixedCellBytes(cell.ratio()) + 2;
        break;
    }
  }
  // Room may drop what the buffer held, which is harmless because each row is written from its
  // start.
  char* const start = line_.Room(bound);
  char* p = start;
  if (!firstRow_) *p++ = ',';
  firstRow_ = false;
  std::memcpy(p, "\n[\"", 3);
  p += 3;
  *p++ = KindLetter(row.kind);
  *p++ = '"';
  *p++ = ',';
  // kNoItem is written as null.
  if (row.item == kNoItem) {
    std::memcpy(p, "null", 4);
    p += 4;
  } else {
    p = WriteJsonNumber(p, row.item);
  }
  *p++ = ',';
  *p++ = '[';
  std::size_t i = 0;
  // Only the leading text cells go into the string list; the first cell of another kind stops it,
  // and i carries on from there into the pairs.
  for (; i < end && row.cells[i].kind() == CellKind::kText; ++i) {
    if (i != 0) *p++ = ',';
    p = WriteJsonString(p, row.cells[i].text());
  }
  *p++ = ']';
  *p++ = ',';
  *p++ = '[';
  // Each present cell as the number of cells left out before it and its
  // value.
  std::uint32_t skipped = 0;
  bool firstValue = true;
  for (; i < end; ++i) {
    const Cell& cell = row.cells[i];
    // An absent cell is only counted: cells [absent, 5, absent, absent, 7] after the texts give
    // 1,5,2,7.
    if (!cell.present()) {
      ++skipped;
      continue;
    }
    if (!firstValue) *p++ = ',';
    firstValue = false;
    p = WriteJsonNumber(p, skipped);
    skipped = 0;
    *p++ = ',';
    switch (cell.kind()) {
      case CellKind::kText:
        p = WriteJsonString(p, cell.text());
        break;
      case CellKind::kCount:
        p = WriteJsonNumber(p, cell.count());
        break;
      case CellKind::kRatio:
        p = WriteJsonFixed(p, cell.ratio());
        break;
    }
  }
  *p++ = ']';
  *p++ = ']';
  // Only the bytes actually written go out, not the whole bound.
  out_.Write(std::string_view(start, static_cast<std::size_t>(p - start)));
}

// Closes the rows array and the table's object that Begin opened.
void PageTableWriter::End() { out_.Write("]}"); }

}  // namespace wus::html
