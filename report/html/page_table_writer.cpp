// Rows to the page's JSON.
#include "report/html/page_table_writer.h"

#include "report/html/json_text.h"

#include <algorithm>

namespace wus::html {
namespace {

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

void PageTableWriter::Begin(const TableInfo& table, TableOrientation) {
  text_.clear();
  if (!first_) text_.push_back(',');
  text_.append("\n{\"id\":");
  AppendJsonString(&text_, table.id);
  text_.append(",\"title\":");
  AppendJsonString(&text_, table.title);
  firstPlayerColumn_ = table.firstPlayerColumn;
  text_.append(",\"players\":");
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
  text_.clear();
  if (!firstRow_) text_.push_back(',');
  firstRow_ = false;
  text_.append("\n[\"");
  text_.push_back(KindLetter(row.kind));
  text_.append("\",");
  if (row.item == kNoItem) {
    text_.append("null");
  } else {
    AppendJsonNumber(&text_, row.item);
  }
  // A heading's player cells are the players' names, which the page takes
  // from the players table once rather than from every table.
  const std::size_t end = row.kind == RowKind::kHeading
                              ? std::min<std::size_t>(row.cells.size(), firstPlayerColumn_)
                              : row.cells.size();
  text_.append(",[");
  std::size_t i = 0;
  for (; i < end && row.cells[i].kind() == CellKind::kText; ++i) {
    if (i != 0) text_.push_back(',');
    AppendJsonString(&text_, row.cells[i].text());
  }
  text_.append("],[");
  // Each present cell as the number of cells left out before it and its
  // value.
  std::size_t skipped = 0;
  bool firstValue = true;
  for (; i < end; ++i) {
    const Cell& cell = row.cells[i];
    if (!cell.present()) {
      ++skipped;
      continue;
    }
    if (!firstValue) text_.push_back(',');
    firstValue = false;
    AppendJsonNumber(&text_, static_cast<std::uint32_t>(skipped));
    skipped = 0;
    text_.push_back(',');
    switch (cell.kind()) {
      case CellKind::kText:
        AppendJsonString(&text_, cell.text());
        break;
      case CellKind::kCount:
        AppendJsonNumber(&text_, cell.count());
        break;
      case CellKind::kRatio:
        AppendJsonFixed(&text_, cell.ratio());
        break;
    }
  }
  text_.append("]]");
  out_.Write(text_);
}

void PageTableWriter::End() { out_.Write("]}"); }

}  // namespace wus::html
