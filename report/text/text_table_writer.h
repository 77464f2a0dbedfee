// The text report's renderer: a table's rows as tab-separated lines. The
// title goes out as its bytes; the cells of a line are separated by tabs; a
// counter is written as "%d" writes it, a ratio as "%.2f" writes it with a
// decimal comma; names are written byte for byte. The table's TextLayout
// says where its lines differ from that (a heading not shown, a heading
// line without its last tab, a label that takes the decimal comma too, the
// empty line at the end).
#pragma once

#include "report/render/byte_sink.h"
#include "report/render/line_buffer.h"
#include "report/tables/table.h"

namespace wus {

class TextTableWriter final : public RowSink {
 public:
  // `out` must outlive the writer.
  explicit TextTableWriter(ByteSink& out) : out_(out) {}

  void Begin(const TableInfo& table, TableOrientation orientation) override;
  void Add(const Row& row) override;
  void End() override;

 private:
  ByteSink& out_;
  const TableInfo* table_ = nullptr;
  bool wroteRow_ = false;
  LineBuffer line_;  // the row being written
};

}  // namespace wus
