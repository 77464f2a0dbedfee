// The page's renderer: one table's rows as a JSON object of the page's
// data, written as the rows come. The page's script builds every view from
// these objects; it computes no figure of its own that a table has.
//
//   {"id": ..., "title": ..., "players": first player cell or null,
//    "rows": [[kind, item, [texts...], [skip, value, skip, value, ...]]...]}
//
// kind is "h" heading, "d" data, "t" total, "b" block, "-" break; item is
// the row's item (report/tables/table.h) or null. A row's leading text
// cells come as strings; the cells from the first number on come as pairs,
// and only those that are present: a player without the weapon, a column
// no hit reached, are left out and read as 0. `skip` counts the cells left
// out before the value, so the first pair's value is cell skip of them,
// and each next one skip + 1 cells further. A heading row leaves out its
// player cells (the players' names, in the players table). Counters are the unsigned 32-bit values
// (the script shows them signed, as "%d" does); ratios and averages carry the two decimals the
// report shows ("%.2f", "-0.00" included). Texts are decoded from code page 1251.
#pragma once

#include <cstdint>
#include <string>

#include "report/render/byte_sink.h"
#include "report/render/line_buffer.h"
#include "report/tables/table.h"

namespace wus::html {

class PageTableWriter final : public RowSink {
 public:
  // `first`: the first table of the data (no comma before it).
  PageTableWriter(ByteSink& out, bool first) : out_(out), first_(first) {}

  void Begin(const TableInfo& table, TableOrientation orientation) override;
  void Add(const Row& row) override;
  void End() override;

 private:
  ByteSink& out_;
  bool first_;
  bool firstRow_ = true;
  std::uint32_t firstPlayerColumn_ = kNoPlayerColumns;
  std::string text_;  // reused from table to table
  LineBuffer line_;   // the row being written
};

}  // namespace wus::html
