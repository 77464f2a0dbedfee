// The effectiveness by range table: for every weapon row the hits counted
// in distance columns one unit wide, starting at distance 0, summed from
// the matched weapons' hit summaries (stats/hit_summary.h has the column
// rules). Every row has the same number of columns, enough for the longest
// finite hit distance of any weapon in the aggregate, a row or not. The
// text has no heading line; the heading row names each column by where it
// starts, for the other outputs.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

// Returns the number of columns: the most any weapon's summary has.
std::size_t RangeColumnCount(const StatsAggregate& aggregate) {
  std::size_t count = 0;
  for (const PlayerStats& player : aggregate.m_Players) {
    for (const WeaponStats& weapon : player.m_Weapons) {
      count = std::max(count, weapon.m_HitSummary.rangeColumns().size());
    }
  }
  return count;
}

void EmitRange(const TableInput& input, TableOrientation, RowSink& sink) {
  const std::size_t columns = RangeColumnCount(input.aggregate);
  RowBuilder row(sink);
  std::vector<std::string> headings(columns);
  row.Reserve(columns + 1);
  row.Text("");
  for (std::size_t k = 0; k < columns; ++k) {
    headings[k] = std::to_string(k);
    row.Text(headings[k]);
  }
  row.Emit(RowKind::kHeading);
  std::vector<std::uint32_t> counts(columns);
  ForEachWeaponRow(input.rows, RowKeys::kWeaponsOnly, [&](const WeaponRow& weapons) {
    std::fill(counts.begin(), counts.end(), 0u);
    ForEachMatchedWeapon(
        weapons,
        [](const WeaponStats& weapon) { return weapon.m_HitSummary.rangeColumns().data(); },
        [&](const WeaponStats& weapon) { weapon.m_HitSummary.rangeColumns().AddTo(counts); });
    row.Text(weapons.label);
    Cell* cell = row.Extend(counts.size());
    for (std::uint32_t count : counts) *cell++ = Cell::Count(count, count != 0);
    row.Emit(RowKind::kData, weapons.keyIndex);
  });
}

constexpr TableInfo kRangeInfo{.id = "range",
                               .textTitle = kRangeEffectivenessTitle,
                               .title = PlainTitle(kRangeEffectivenessTitle),
                               .text = {.headingShown = false}};

}  // namespace

const TableEntry kRangeEffectivenessTable{kRangeInfo, &EmitRange};

}  // namespace wus
