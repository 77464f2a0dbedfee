// The page's renderer: one table's rows as a JSON object of the page's
// data, written as the rows come. The page's script builds every view from
// these objects; it computes no figure of its own that a table has.
//
//   {"id": ..., "title": ..., "players": first player cell or null,
//    "rows": [[kind, item, [texts...], [index, value, index, value, ...]]...]}
//
// kind is "h" heading, "d" data, "t" total, "b" block, "-" break; item is
// the row's item (report/tables/table.h) or null. A row's leading text
// cells come as strings; the cells from the first number on come as pairs
// of their index (0 for the first of them) and value, and only those that
// are present: a player without the weapon, a column no hit reached, are
// left out and read as 0. Counters are the unsigned 32-bit values (the
// script shows them signed, as "%d" does), ratios are doubles that read
// back exactly. Texts are decoded from code page 1251.
#pragma once

#include <string>

#include "report/render/byte_sink.h"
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
  std::string text_;  // reused from row to row
};

}  // namespace wus::html
