// A RowSink that keeps every row it is given, as plain values, for tests
// that compare what the tables emit with what an output made of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/tables/table.h"

namespace wus::test {

struct CapturedCell {
  CellKind kind;
  bool present;
  std::string text;         // kText
  std::uint32_t count = 0;  // kCount
  double ratio = 0;         // kRatio
};

struct CapturedRow {
  RowKind kind;
  std::uint32_t item;
  std::vector<CapturedCell> cells;
};

struct CapturedTable {
  const TableInfo* info = nullptr;
  std::vector<CapturedRow> rows;
};

class CaptureSink final : public RowSink {
 public:
  void Begin(const TableInfo& table, TableOrientation) override {
    tables.push_back(CapturedTable{&table, {}});
  }
  void Add(const Row& row) override {
    CapturedRow& captured = tables.back().rows.emplace_back(CapturedRow{row.kind, row.item, {}});
    for (const Cell& cell : row.cells) {
      CapturedCell& copy =
          captured.cells.emplace_back(CapturedCell{cell.kind(), cell.present(), ""});
      if (cell.kind() == CellKind::kText) copy.text = cell.text();
      if (cell.kind() == CellKind::kCount) copy.count = cell.count();
      if (cell.kind() == CellKind::kRatio) copy.ratio = cell.ratio();
    }
  }
  void End() override {}

  std::vector<CapturedTable> tables;
};

// Hands the captured rows of `table` to `sink`, as the table emitted them.
inline void Replay(const CapturedTable& table, RowSink& sink) {
  sink.Begin(*table.info, TableOrientation::kAsReport);
  std::vector<Cell> cells;
  for (const CapturedRow& row : table.rows) {
    cells.clear();
    for (const CapturedCell& cell : row.cells) {
      switch (cell.kind) {
        case CellKind::kText:
          cells.push_back(Cell::Text(cell.text));
          break;
        case CellKind::kCount:
          cells.push_back(Cell::Count(cell.count, cell.present));
          break;
        case CellKind::kRatio:
          cells.push_back(Cell::Ratio(cell.ratio, cell.present));
          break;
      }
    }
    sink.Add(Row{row.kind, row.item, cells});
  }
  sink.End();
}

}  // namespace wus::test
