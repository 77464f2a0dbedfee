// The tables of the report, in the report's order (the files-used list,
// then the ten tables), and the tables that only the page shows. Each
// entry names its table and the function that emits its rows; the tables'
// own files define both. Adding a table means writing its emitter and
// listing it here.
#pragma once

#include <span>

#include "report/settings.h"
#include "report/tables/table.h"
#include "report/tables/weapon_rows.h"
#include "stats/model.h"

namespace wus {

// What every table reads: the aggregate, its weapon rows matched once, and
// the run's settings.
struct TableInput {
  const StatsAggregate& aggregate;
  const WeaponRowIndex& rows;
  const ReportSettings& settings;
};

// Emits the rows of one table into `sink`, between its Begin and End.
using EmitTable = void (*)(const TableInput& input, TableOrientation orientation, RowSink& sink);

struct TableEntry {
  const TableInfo& info;
  EmitTable emit;
};

// The report's sections, in order.
std::span<const TableEntry> ReportTables();
// The figures the page shows beyond the report's tables (totals of shots
// and hits, the players' and teams' own figures, the leading items, the
// bones by part of the body), computed here once.
std::span<const TableEntry> PageOnlyTables();
// Both lists, the report's first: what one pass writes for every output.
std::span<const TableEntry> AllTables();

// Emits `entry` with Begin and End around its rows.
void EmitWholeTable(const TableEntry& entry, const TableInput& input, TableOrientation orientation,
                    RowSink& sink);

// Each table's entry, defined in the table's own file.
extern const TableEntry kFilesUsedTable;
extern const TableEntry kWeaponPurchaseTable;
extern const TableEntry kWeaponKillTable;
extern const TableEntry kWeaponEfficiencyTable;
extern const TableEntry kWeaponAccuracyTable;
extern const TableEntry kRangeEffectivenessTable;
extern const TableEntry kHitsByBoneTable;
extern const TableEntry kLethalHitsByBoneTable;
extern const TableEntry kAverageMoneyTable;
extern const TableEntry kItemPurchaseTable;
extern const TableEntry kAverageLifetimeTable;
extern const TableEntry kWeaponShotsTable;
extern const TableEntry kWeaponHitsTable;
extern const TableEntry kHitRecordsTable;
extern const TableEntry kPlayersTable;
extern const TableEntry kTeamsTable;
extern const TableEntry kLeadingItemsTable;
extern const TableEntry kBoneLabelsTable;
extern const TableEntry kBodyPartsTable;

}  // namespace wus
