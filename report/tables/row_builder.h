// Building a table's rows one at a time in a list of cells that is reused
// from row to row, so that a table of many rows allocates once and a cell
// costs a store.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "report/tables/table.h"

namespace wus {

class RowBuilder {
 public:
  explicit RowBuilder(RowSink& sink) : sink_(sink) {}
  RowBuilder(const RowBuilder&) = delete;
  RowBuilder& operator=(const RowBuilder&) = delete;

  void Add(const Cell& cell) {
    if (size_ == room_) [[unlikely]]
      Grow(size_ + 1);
    cells_[size_++] = cell;
  }
  void Text(std::string_view text) { Add(Cell::Text(text)); }
  void Count(std::uint32_t value, bool present = true) { Add(Cell::Count(value, present)); }
  void Ratio(double value, bool present = true) { Add(Cell::Ratio(value, present)); }
  // Adds `count` cells and returns the first, for the caller to fill in
  // turn through a pointer of its own: the way to add a row's many cells.
  Cell* Extend(std::size_t count) {
    if (size_ + count > room_) [[unlikely]]
      Grow(size_ + count);
    Cell* first = cells_.get() + size_;
    size_ += count;
    return first;
  }
  // Cell `i` of the row being built, to fill in a cell whose value is known
  // only after the cells that follow it (a total before its parts).
  Cell& operator[](std::size_t i) { return cells_[i]; }
  // Makes room for rows of `cells` cells, so that adding them never grows.
  void Reserve(std::size_t cells) {
    if (cells > room_) Grow(cells);
  }
  std::size_t size() const { return size_; }

  // Hands the row built so far to the sink and starts the next.
  void Emit(RowKind kind, std::uint32_t item = kNoItem) {
    sink_.Add(Row{kind, item, std::span<const Cell>(cells_.get(), size_)});
    size_ = 0;
  }

 private:
  void Grow(std::size_t cells) {
    const std::size_t room = std::max(cells, 2 * room_ + 8);
    auto grown = std::make_unique<Cell[]>(room);
    std::copy(cells_.get(), cells_.get() + size_, grown.get());
    cells_ = std::move(grown);
    room_ = room;
  }

  RowSink& sink_;
  std::unique_ptr<Cell[]> cells_;
  std::size_t size_ = 0;
  std::size_t room_ = 0;
};

// `numerator` over `denominator` in double precision; 0 when the
// denominator is 0.
inline double Ratio(double numerator, double denominator) {
  return denominator == 0 ? 0.0 : numerator / denominator;
}

}  // namespace wus
