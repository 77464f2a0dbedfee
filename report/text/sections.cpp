// The text report's entry points.
#include "report/text/sections.h"

#include "platform/platform.h"
#include "report/text/text_table_writer.h"

namespace wus {
namespace {

// Writes one table alone with default settings. The row index is built on the calling thread only,
// which gives the same index as a threaded build.
void WriteOne(const TableEntry& table, const StatsAggregate& aggregate, ReportStream& stream) {
  const ReportSettings settings;
  // Declared before the writer and kept for the whole emit, because the rows it fills hold spans
  // into this index's vectors.
  const WeaponRowIndex rows(aggregate);
  StreamByteSink bytes(stream);
  TextTableWriter writer(bytes);
  // The table goes straight to a single text writer in the report's orientation, so a transposable
  // table is never turned players-as-rows here.
  EmitWholeTable(table, TableInput{aggregate, rows, settings}, TableOrientation::kAsReport, writer);
}

}  // namespace

// The table and its position are ignored. Each shown table gets a new writer over whatever sink it
// is handed, not over out_.
std::unique_ptr<RowSink> TextOutput::Open(const TableInfo&, std::size_t, ByteSink& bytes) {
  return std::make_unique<TextTableWriter>(bytes);
}

void WriteReportText(const StatsAggregate& aggregate, const ReportSettings& settings,
                     ReportStream& stream) {
  // One index, built on as many threads as the settings allow, serves every table; the report's
  // bytes are the same whatever that count is.
  const WeaponRowIndex rows(aggregate, ThreadsForJobs(settings.threads));
  StreamByteSink bytes(stream);
  TextOutput text(bytes);
  // The text report is the only output. Shows() skips tables not in the report, such as the
  // page-only shots and hits tables.
  TableOutput* outputs[] = {&text};
  RenderTables(TableInput{aggregate, rows, settings}, ReportTables(), outputs);
}

// Each wrapper below writes just its one table through WriteOne.
void WriteUsedFilesList(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kFilesUsedTable, aggregate, stream);
}
void WriteWeaponPurchaseTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kWeaponPurchaseTable, aggregate, stream);
}
void WriteWeaponKillTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kWeaponKillTable, aggregate, stream);
}
void WriteWeaponEfficiencyTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kWeaponEfficiencyTable, aggregate, stream);
}
void WriteWeaponAccuracyTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kWeaponAccuracyTable, aggregate, stream);
}
void WriteRangeEffectivenessTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kRangeEffectivenessTable, aggregate, stream);
}
void WriteHitsByBoneTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kHitsByBoneTable, aggregate, stream);
}
void WriteLethalHitsByBoneTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kLethalHitsByBoneTable, aggregate, stream);
}
void WriteAverageMoneyTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kAverageMoneyTable, aggregate, stream);
}
void WriteItemPurchaseTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kItemPurchaseTable, aggregate, stream);
}
void WriteAverageLifetimeTable(const StatsAggregate& aggregate, ReportStream& stream) {
  WriteOne(kAverageLifetimeTable, aggregate, stream);
}

}  // namespace wus
