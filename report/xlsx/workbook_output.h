// The workbook: the report as an Office Open XML spreadsheet (.xlsx), one
// sheet per table of the report (the files used and the ten tables), in the
// report's order, named after the tables (sheet_names.h), each laid out by
// a SheetWriter (sheet_writer.h): counters and ratios as numbers, names as
// texts, the heading row and the label column frozen, an autofilter over
// the table, columns as wide as their texts, and charts (chart_plan.h).
//
// A table whose players, as columns, would not fit a sheet is asked for
// with its players as rows. The workbook is written with libxlsxwriter in
// its constant-memory mode, one row at a time, into a private scratch file
// (scratch_file.h); Finish hands the finished file's bytes to the caller,
// which writes them where it writes its files. Tables may be emitted on
// several threads at once: every call into the library is serialized.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/platform.h"
#include "report/render/render_tables.h"
#include "report/xlsx/sheet_writer.h"

namespace wus::xlsx {

class Workbook;

class XlsxOutput final : public TableOutput {
 public:
  // Starts a workbook with a sheet for each table of `tables` that it
  // shows, in order. `players` (the aggregate's) decides which tables fit
  // with their players as columns. The workbook's creation time is
  // `madeAt` (the report's), so that its bytes depend only on the run's
  // tables and time; the moment it is written if that is not known.
  XlsxOutput(std::span<const TableEntry> tables, std::size_t players, SheetLimits limits = {},
             const LocalTime& madeAt = {});
  ~XlsxOutput() override;
  XlsxOutput(const XlsxOutput&) = delete;
  XlsxOutput& operator=(const XlsxOutput&) = delete;

  // Returns true iff the workbook could be started; otherwise `*error`
  // says why, and the output must not be used.
  bool ok(std::string* error) const;

  bool Shows(const TableInfo& table) const override { return table.inReport; }
  // kPlayersAsRows iff `table` can be emitted so and its player columns
  // would not fit a sheet.
  TableOrientation OrientationOf(const TableInfo& table) const override;
  ByteSink* orderedBytes() override { return nullptr; }
  std::unique_ptr<RowSink> Open(const TableInfo& table, std::size_t index,
                                ByteSink& bytes) override;

  // Completes the workbook once every table was emitted and writes its
  // bytes to `out`. Returns true iff the whole workbook was written to
  // `out`; otherwise `*error` says why.
  bool Finish(ByteSink& out, std::string* error);

 private:
  std::size_t players_;
  SheetLimits limits_;
  std::unique_ptr<Workbook> workbook_;
};

}  // namespace wus::xlsx
