// The text report: every section as the report writes it, alone or all of
// them in order. Each function emits its table's rows (report/tables/) into
// the text renderer (TextTableWriter); the report's bytes do not depend on
// how many threads emit them.
#pragma once

#include <memory>

#include "report/render/render_tables.h"
#include "report/settings.h"
#include "stats/model.h"
#include "text/report_stream.h"

namespace wus {

// The text report as an output of RenderTables: the report's sections, in
// order, as text into `out`.
class TextOutput final : public TableOutput {
 public:
  explicit TextOutput(ByteSink& out) : out_(out) {}
  bool Shows(const TableInfo& table) const override { return table.inReport; }
  ByteSink* orderedBytes() override { return &out_; }
  std::unique_ptr<RowSink> Open(const TableInfo& table, std::size_t index,
                                ByteSink& bytes) override;

 private:
  ByteSink& out_;
};

// Writes every section of the report, in order, on settings.threads
// threads.
void WriteReportText(const StatsAggregate& aggregate, const ReportSettings& settings,
                     ReportStream& stream);

// Each section alone, as the report writes it.
void WriteUsedFilesList(const StatsAggregate& aggregate, ReportStream& stream);
void WriteWeaponPurchaseTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteWeaponKillTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteWeaponEfficiencyTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteWeaponAccuracyTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteRangeEffectivenessTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteHitsByBoneTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteLethalHitsByBoneTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteAverageMoneyTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteItemPurchaseTable(const StatsAggregate& aggregate, ReportStream& stream);
void WriteAverageLifetimeTable(const StatsAggregate& aggregate, ReportStream& stream);

}  // namespace wus
