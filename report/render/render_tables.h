// Emitting the tables once for every output at once. Each table's rows go
// to every output that shows it (the text report, the page, the workbook),
// so a table is computed once however many outputs there are. With more
// than one thread the tables are emitted side by side, each thread taking
// the next table not yet taken; the outputs that need their tables in
// order get them in order through a SectionPipeline, with bounded memory.
#pragma once

#include <memory>
#include <span>

#include "report/render/byte_sink.h"
#include "report/tables/table_list.h"

namespace wus {

// One output of the report.
class TableOutput {
 public:
  virtual ~TableOutput() = default;

  // Returns true iff this output shows `table`.
  virtual bool Shows(const TableInfo& table) const = 0;
  // The orientation this output wants `table` in (only transposable tables
  // are ever asked for kPlayersAsRows).
  virtual TableOrientation OrientationOf(const TableInfo&) const {
    return TableOrientation::kAsReport;
  }
  // The stream the output's bytes go to in table order, or null for an
  // output that writes elsewhere, in any order.
  virtual ByteSink* orderedBytes() = 0;
  // Returns the sink that renders table number `index` of the list, on the
  // thread that emits it; `bytes` takes what the sink writes, in order.
  virtual std::unique_ptr<RowSink> Open(const TableInfo& table, std::size_t index,
                                        ByteSink& bytes) = 0;
};

// Emits every table of `tables`, in order, into every output that shows it,
// on input.settings.threads threads. An exception from a table or an
// output (out of memory) reaches the caller once every thread has ended;
// the outputs then hold an unfinished text.
void RenderTables(const TableInput& input, std::span<const TableEntry> tables,
                  std::span<TableOutput* const> outputs);

}  // namespace wus
