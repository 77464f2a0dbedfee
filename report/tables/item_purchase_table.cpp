// The item purchase table: a block for each team, holding every item bought
// in that team with its purchase counters summed over all players, one
// column per purchase bucket up to the highest bucket any weapon of any
// player used in that team (500 for the first, then 1000, 2000, ...). Every
// entry of m_WeaponNames is a candidate row; an item with no purchase in a
// team has no row in its block.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "report/tables/row_builder.h"
#include "report/tables/table_list.h"
#include "report/tables/titles.h"

namespace wus {
namespace {

using ColumnCounts = std::array<std::size_t, kNumTeams>;

// Returns, per team, one more than the highest bucket index whose counter
// is non-zero for some weapon of some player; 0 if there is none.
ColumnCounts CountBucketColumns(const StatsAggregate& aggregate) {
  ColumnCounts columns{};
  for (const PlayerStats& player : aggregate.m_Players) {
    for (const WeaponStats& weapon : player.m_Weapons) {
      for (const BuyBucketCounts::Entry& entry : weapon.m_dwBuyBuckets.entries()) {
        if (entry.count == 0) continue;
        std::size_t& count = columns[BuyBucketCounts::TeamOf(entry)];
        count = std::max(count, BuyBucketCounts::BucketOf(entry) + 1);
      }
    }
  }
  return columns;
}

// One item's purchase counters summed over all players, for every team:
// the room of a few hundred bytes per weapon key. Buckets past a team's
// column count are 0 in every weapon, so summing all of them gives the
// same totals as summing the shown columns.
struct ItemSums {
  std::uint32_t key = 0;
  std::string_view label;
  BuyBuckets sums{};
  TeamCounters totals{};  // 32-bit wrapping sum of each team's buckets
};

std::vector<ItemSums> SumItems(const WeaponRowIndex& rows) {
  std::vector<ItemSums> items;
  items.reserve(rows.aggregate().m_WeaponNames.size());
  ForEachWeaponRow(rows, RowKeys::kAll, [&](const WeaponRow& row) {
    ItemSums item;
    item.key = row.keyIndex;
    item.label = row.label;
    ForEachMatchedWeapon(
        row, [](const WeaponStats& weapon) { return weapon.m_dwBuyBuckets.entries().data(); },
        [&](const WeaponStats& weapon) {
          for (const BuyBucketCounts::Entry& entry : weapon.m_dwBuyBuckets.entries()) {
            const std::size_t team = BuyBucketCounts::TeamOf(entry);
            AddTo(item.sums[team][BuyBucketCounts::BucketOf(entry)], entry.count);
            AddTo(item.totals[team], entry.count);
          }
        });
    // An item bought in no team has a row in no block.
    if (item.totals != TeamCounters{}) items.push_back(item);
  });
  return items;
}

void EmitItems(const TableInput& input, TableOrientation, RowSink& sink) {
  const ColumnCounts columns = CountBucketColumns(input.aggregate);
  const std::vector<ItemSums> items = SumItems(input.rows);
  std::array<std::string, kNumBuyBuckets> headings;
  for (std::size_t k = 0; k < kNumBuyBuckets; ++k)
    headings[k] = std::to_string(k == 0 ? 500 : k * 1000);
  RowBuilder row(sink);
  for (std::uint32_t team = 0; team < kNumTeams; ++team) {
    if (team != 0) row.Emit(RowKind::kBreak);
    row.Text(kTeamLabels[team]);
    row.Emit(RowKind::kBlock, team);
    row.Text("");
    for (std::size_t k = 0; k < columns[team]; ++k) row.Text(headings[k]);
    row.Emit(RowKind::kHeading);
    for (const ItemSums& item : items) {
      if (item.totals[team] == 0) continue;
      row.Text(item.label);
      for (std::size_t k = 0; k < columns[team]; ++k) {
        row.Count(item.sums[team][k], item.sums[team][k] != 0);
      }
      row.Emit(RowKind::kData, item.key);
    }
  }
}

constexpr TableInfo kItemPurchaseInfo{.id = "items",
                                      .textTitle = kItemPurchaseTitle,
                                      .title = PlainTitle(kItemPurchaseTitle),
                                      .text = {.headingEndsWithTab = false}};

}  // namespace

const TableEntry kItemPurchaseTable{kItemPurchaseInfo, &EmitItems};

}  // namespace wus
