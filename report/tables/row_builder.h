// Building a table's rows one at a time in a list of cells that is reused
// from row to row, so that a table of many rows allocates once.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "report/tables/table.h"

namespace wus {

class RowBuilder {
 public:
  explicit RowBuilder(RowSink& sink) : sink_(sink) {}

  void Add(const Cell& cell) { cells_.push_back(cell); }
  void Text(std::string_view text) { cells_.push_back(Cell::Text(text)); }
  void Count(std::uint32_t value, bool present = true) {
    cells_.push_back(Cell::Count(value, present));
  }
  void Ratio(double value, bool present = true) { cells_.push_back(Cell::Ratio(value, present)); }
  // Cell `i` of the row being built, to fill in a cell whose value is known
  // only after the cells that follow it (a total before its parts).
  Cell& operator[](std::size_t i) { return cells_[i]; }
  void Reserve(std::size_t cells) { cells_.reserve(cells); }
  std::size_t size() const { return cells_.size(); }

  // Hands the row built so far to the sink and starts the next.
  void Emit(RowKind kind, std::uint32_t item = kNoItem) {
    sink_.Add(Row{kind, item, cells_});
    cells_.clear();
  }

 private:
  RowSink& sink_;
  std::vector<Cell> cells_;
};

// `numerator` over `denominator` in double precision; 0 when the
// denominator is 0.
inline double Ratio(double numerator, double denominator) {
  return denominator == 0 ? 0.0 : numerator / denominator;
}

}  // namespace wus
