// The lists of tables.
#include "report/tables/table_list.h"

#include <array>
#include <vector>

namespace wus {

// The array is a function-local static, built on the first call; the returned span stays valid
// after it.
std::span<const TableEntry> ReportTables() {
  static const std::array<TableEntry, 11> kTables = {
      kFilesUsedTable,      kWeaponPurchaseTable,     kWeaponKillTable,      kWeaponEfficiencyTable,
      kWeaponAccuracyTable, kRangeEffectivenessTable, kHitsByBoneTable,      kLethalHitsByBoneTable,
      kAverageMoneyTable,   kItemPurchaseTable,       kAverageLifetimeTable,
  };
  return kTables;
}

namespace {

// The number of page-only tables; the array below must list exactly this many entries.
constexpr std::size_t kPageOnly = 8;

const std::array<TableEntry, kPageOnly>& PageOnly() {
  static const std::array<TableEntry, kPageOnly> kTables = {
      kWeaponShotsTable, kWeaponHitsTable,   kHitRecordsTable, kPlayersTable,
      kTeamsTable,       kLeadingItemsTable, kBoneLabelsTable, kBodyPartsTable,
  };
  return kTables;
}

}  // namespace

std::span<const TableEntry> PageOnlyTables() { return PageOnly(); }

std::span<const TableEntry> AllTables() {
  // Built once, by the lambda, on the first call: the report's eleven entries, then the eight
  // page-only ones, nineteen in all.
  static const std::vector<TableEntry> kTables = [] {
    std::vector<TableEntry> all;
    for (const auto list : {ReportTables(), PageOnlyTables()}) {
      for (const TableEntry& entry : list) all.push_back(entry);
    }
    return all;
  }();
  return kTables;
}

void EmitWholeTable(const TableEntry& entry, const TableInput& input, TableOrientation orientation,
                    RowSink& sink) {
  // RowSink expects Begin, then every row, then End, so the emitter runs between them.
  sink.Begin(entry.info, orientation);
  entry.emit(input, orientation, sink);
  sink.End();
}

}  // namespace wus
